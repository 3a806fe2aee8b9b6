// Measuring and drawing as glyph indices: the run measured is the run drawn,
// one glyph per code unit, and an empty text touches nothing.
#include "text/GlyphText.h"

#include "HostCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GlyphText : public ::testing::Test {
protected:
  void SetUp() override {
    LOGFONTW description{};
    description.lfHeight = -20;
    const WideString face = TEXT("Liberation Sans");
    std::copy(face.begin(), face.end(), description.lfFaceName);
    font = CreateFontIndirectW(&description);
    ASSERT_NE(font, nullptr);
    previous = SelectObject(canvas.dc(), font);
    canvas.Fill(0xFFFFFF);
    SetBkMode(canvas.dc(), TRANSPARENT);
  }
  void TearDown() override {
    SelectObject(canvas.dc(), previous);
    DeleteObject(font);
  }
  int Ink() const {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) n += canvas.Pixel(x, y) != 0xFFFFFF;
    return n;
  }

  HostCanvas canvas{200, 60};
  HFONT font = nullptr;
  HGDIOBJ previous = nullptr;
};

TEST_F(GlyphText, EmptyTextMeasuresNothingAndDrawsNothing) {
  const SIZE size = MeasureGlyphText(canvas.dc(), WideString());
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  EXPECT_FALSE(DrawGlyphText(canvas.dc(), 5, 5, WideString()));
  EXPECT_EQ(Ink(), 0);
}

TEST_F(GlyphText, MeasuresWhatItDraws) {
  const WideString text = TEXT("username jobname");
  const SIZE size = MeasureGlyphText(canvas.dc(), text);
  WORD glyphs[16];
  ASSERT_EQ(GetGlyphIndicesW(canvas.dc(), text.c_str(), 16, glyphs, 0), 16u);
  SIZE direct{};
  ASSERT_TRUE(GetTextExtentPointI(canvas.dc(), glyphs, 16, &direct));
  EXPECT_EQ(size.cx, direct.cx);
  EXPECT_EQ(size.cy, direct.cy);
  EXPECT_GT(size.cx, 100);
  ASSERT_TRUE(DrawGlyphText(canvas.dc(), 5, 5, text));
  EXPECT_GT(Ink(), 100);
}

// The glyph run draws what the same Latin text drawn as characters draws:
// a run drawn without ETO_GLYPH_INDEX, or with other indices, differs.
TEST_F(GlyphText, DrawsWhatTheCharactersDraw) {
  HostCanvas characters(200, 60);
  characters.Fill(0xFFFFFF);
  SetBkMode(characters.dc(), TRANSPARENT);
  HGDIOBJ displaced = SelectObject(characters.dc(), font);
  const WideString text = TEXT("username jobname 0123");
  ASSERT_TRUE(DrawGlyphText(canvas.dc(), 5, 20, text));
  ASSERT_TRUE(ExtTextOutW(characters.dc(), 5, 20, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr));
  SelectObject(characters.dc(), displaced);
  int differ = 0, inked = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      differ += canvas.Pixel(x, y) != characters.Pixel(x, y);
      inked += characters.Pixel(x, y) != 0xFFFFFF;
    }
  EXPECT_GT(inked, 100);
  EXPECT_EQ(differ, 0);
}

// A character the font lacks measures as the default glyph, never as a glyph
// of another font; a surrogate pair is two glyphs.
TEST_F(GlyphText, OneGlyphPerCodeUnit) {
  const WideString missing = TEXT("\u4E00");  // no CJK in this face
  const WideString defaultGlyph = TEXT("\uFFFF");
  EXPECT_EQ(MeasureGlyphText(canvas.dc(), missing).cx, MeasureGlyphText(canvas.dc(), defaultGlyph).cx);
  const WideString pair = TEXT("\U0001F600");
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(MeasureGlyphText(canvas.dc(), pair).cx, 2 * MeasureGlyphText(canvas.dc(), missing).cx);
}

TEST(GlyphTextWithoutFont, InvalidDeviceContextGivesNothing) {
  HDC stale = CreateCompatibleDC(nullptr);
  DeleteDC(stale);
  EXPECT_EQ(MeasureGlyphText(stale, TEXT("abc")).cx, 0);
  EXPECT_FALSE(DrawGlyphText(stale, 0, 0, TEXT("abc")));
}

}  // namespace
