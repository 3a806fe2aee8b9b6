// The glyph rules of GDI for every installed face and every form of its
// name, against the figures measured under Wine
// (tests/text_data/wine_glyph_forms.h): advances at every em, the face a
// name in each of its forms draws, smoothing, thickening and slant of
// synthetic styles, vertical faces, the text cell that holds a glyph's ink,
// and the dots of 1 pixel ems.
#include "FontFixture.h"

#include "../text_data/wine_glyph_forms.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <utility>

using namespace gdi_test;
using namespace font_test;

namespace {

LOGFONTW StyledFont(const WCHAR *face, LONG height, LONG weight, BYTE italic, BYTE charset, LONG escapement = 0) {
  LOGFONTW lf = LogFont(face, height, weight, escapement, charset);
  lf.lfItalic = italic;
  return lf;
}

class GlyphForms : public testing::Test {
 protected:
  static constexpr int kSide = 400;
  GlyphForms() : canvas(kSide, kSide, kWhite) {}
  void SetUp() override {
    ASSERT_TRUE(canvas.ok());
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), kBlack);
  }
  struct Ink {
    RECT box{0, 0, 0, 0};
    long darkness = 0;
    bool inked = false, grey = false;
  };
  // The ink of black text on white, relative to (originX, originY).
  Ink InkOf(int originX, int originY) const {
    Ink ink;
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    GdiFlush();
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int v = GetRValue(canvas.At(x, y));
        if (v == 255) continue;
        ink.inked = true;
        ink.grey = ink.grey || v != 0;
        ink.darkness += 255 - v;
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
               std::max<LONG>(box.bottom, y + 1)};
      }
    if (ink.inked) ink.box = {box.left - originX, box.top - originY, box.right - originX, box.bottom - originY};
    return ink;
  }
  bool DrawGlyphs(int x, int y, const std::vector<WORD> &glyphs) {
    return ExtTextOutW(canvas.dc(), x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                       UINT(glyphs.size()), nullptr);
  }
  Canvas canvas;
};

void ExpectBoxNear(const RECT &got, const RECT &wine, int slack) {
  EXPECT_NEAR(got.left, wine.left, slack);
  EXPECT_NEAR(got.top, wine.top, slack);
  EXPECT_NEAR(got.right, wine.right, slack);
  EXPECT_NEAR(got.bottom, wine.bottom, slack);
}

// Every glyph's advance at every em, measured and drawn: a fixed-pitch face
// gives a glyph wider than its average two averages.
TEST_F(GlyphForms, AdvancesMatchGdiAtEveryEm) {
  for (const auto &wine : wine_forms::kAdvances) {
    SCOPED_TRACE(testing::Message() << "weight " << wine.weight << " em " << wine.em);
    SelectedFont font(canvas.dc(), StyledFont(wine.face, -wine.em, wine.weight, 0, DEFAULT_CHARSET));
    ASSERT_TRUE(font.ok());
    const std::vector<WORD> glyphs = Glyphs(canvas.dc(), WINE_FORMS_ADVANCE_TEXT);
    ASSERT_EQ(glyphs.size(), size_t(wine_forms::kAdvanceGlyphs));
    for (int i = 0; i < wine_forms::kAdvanceGlyphs; ++i) {
      SIZE size{};
      WORD glyph = glyphs[i];
      ASSERT_TRUE(GetTextExtentPointI(canvas.dc(), &glyph, 1, &size));
      EXPECT_EQ(size.cx, wine.advances[i]) << "glyph " << i;
    }
    if (wine.em > 48 || wine.advances[0] < 2) continue;
    // The pen goes as far: a second full-width glyph's ink starts one advance on.
    canvas.Fill(kWhite);
    ASSERT_TRUE(DrawGlyphs(20, 100, {glyphs[0]}));
    const Ink one = InkOf(20, 100);
    canvas.Fill(kWhite);
    ASSERT_TRUE(DrawGlyphs(20, 100, {glyphs[0], glyphs[0]}));
    const Ink two = InkOf(20, 100);
    if (one.inked) {
      EXPECT_EQ(two.box.right - one.box.right, wine.advances[0]) << "drawn";
    }
  }
}

// A name in each of its forms draws the face GDI draws: the face is told by
// its metrics, its extents and the glyphs it gives Japanese text.
TEST_F(GlyphForms, EachFormOfAFaceNameDrawsTheFaceGdiDraws) {
  for (const auto &wine : wine_forms::kFaceNames) {
    SCOPED_TRACE(testing::Message() << "name #" << (&wine - wine_forms::kFaceNames) << " (" << wine.file << ") weight "
                                    << wine.weight << " italic " << int(wine.italic) << " charset "
                                    << int(wine.charset));
    SelectedFont font(canvas.dc(), StyledFont(wine.requested, -20, wine.weight, wine.italic, wine.charset));
    ASSERT_TRUE(font.ok());
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmAscent, wine.ascent);
    EXPECT_EQ(tm.tmHeight, wine.height);
    EXPECT_EQ(Extent(canvas.dc(), TEXT("username")).cx, wine.userWidth);
    EXPECT_EQ(Extent(canvas.dc(), WINE_FORMS_JAPANESE_TEXT).cx, wine.japaneseWidth);
    const std::vector<WORD> glyphs = Glyphs(canvas.dc(), WINE_FORMS_JAPANESE_TEXT);
    ASSERT_EQ(glyphs.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(glyphs[i], wine.japaneseGlyphs[i]) << "glyph " << i;
  }
}

// The gasp table is followed only for a style the face has itself.
TEST_F(GlyphForms, SyntheticStylesAreSmoothedAtEveryEm) {
  for (const auto &wine : wine_forms::kStyledSmoothing)
    for (int em = 1; em <= 24; ++em) {
      SCOPED_TRACE(testing::Message() << "weight " << wine.weight << " italic " << int(wine.italic) << " escapement "
                                      << wine.escapement << " em " << em);
      canvas.Fill(kWhite);
      SelectedFont font(canvas.dc(),
                        StyledFont(wine.face, -em, wine.weight, wine.italic, DEFAULT_CHARSET, wine.escapement));
      ASSERT_TRUE(font.ok());
      ASSERT_TRUE(Draw(canvas.dc(), 20, 200, TEXT("username jobname")));
      const Ink ink = InkOf(0, 0);
      EXPECT_EQ(ink.inked && !ink.grey, em >= wine.firstAliased && em <= wine.lastAliased);
    }
}

// Synthetic bold thickens a glyph as much upward as sideways, synthetic
// italic slants it by a quarter of its height.
TEST_F(GlyphForms, SyntheticStylesThickenAndSlantAsGdi) {
  for (const auto &wine : wine_forms::kSyntheticInk) {
    SCOPED_TRACE(testing::Message() << "em " << wine.em << " weight " << wine.weight << " italic "
                                    << int(wine.italic) << " U+" << std::hex << int(wine.character));
    SelectedFont font(canvas.dc(),
                      StyledFont(TEXT("IPAGothic"), -wine.em, wine.weight, wine.italic, SHIFTJIS_CHARSET));
    ASSERT_TRUE(font.ok());
    const WCHAR text[2] = {wine.character, 0};
    const std::vector<WORD> glyphs = Glyphs(canvas.dc(), text);
    EXPECT_EQ(Extent(canvas.dc(), text).cx, wine.advance);
    canvas.Fill(kWhite);
    ASSERT_TRUE(DrawGlyphs(100, 100, glyphs));
    const Ink ink = InkOf(100, 100);
    ExpectBoxNear(ink.box, wine.ink, 1);
    EXPECT_NEAR(double(ink.darkness), double(wine.darkness), 0.1 * wine.darkness + 255);
  }
}

// A vertical face gives each character its vertical form, advances by the
// vertical metrics and turns every glyph a quarter turn to the left.
TEST_F(GlyphForms, VerticalFacesTurnAndAdvanceAsGdi) {
  for (const auto &wine : wine_forms::kVerticalGlyphs) {
    SCOPED_TRACE(testing::Message() << "em " << wine.em << " escapement " << wine.escapement << " U+" << std::hex
                                    << int(wine.character));
    SelectedFont font(canvas.dc(), StyledFont(wine.face, -wine.em, FW_NORMAL, 0, SHIFTJIS_CHARSET, wine.escapement));
    ASSERT_TRUE(font.ok());
    const WCHAR text[2] = {wine.character, 0};
    const std::vector<WORD> glyphs = Glyphs(canvas.dc(), text);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0], wine.glyph);
    EXPECT_EQ(Extent(canvas.dc(), text).cx, wine.advance);
    canvas.Fill(kWhite);
    ASSERT_TRUE(DrawGlyphs(200, 200, glyphs));
    ExpectBoxNear(InkOf(200, 200).box, wine.ink, 1);
  }
}

// Synthetic italic in a vertical face slants as upright and stands where
// GDI stands it.
TEST_F(GlyphForms, VerticalFacesSlantAsGdi) {
  for (const auto &wine : wine_forms::kVerticalItalic) {
    SCOPED_TRACE(testing::Message() << "em " << wine.em << " U+" << std::hex << int(wine.character));
    SelectedFont font(canvas.dc(), StyledFont(wine.face, -wine.em, FW_NORMAL, 1, SHIFTJIS_CHARSET));
    ASSERT_TRUE(font.ok());
    const WCHAR text[2] = {wine.character, 0};
    canvas.Fill(kWhite);
    ASSERT_TRUE(DrawGlyphs(200, 200, Glyphs(canvas.dc(), text)));
    ExpectBoxNear(InkOf(200, 200).box, wine.ink, 0);
  }
}

// No glyph inks outside its text cell, however far its outline reaches.
TEST_F(GlyphForms, NoGlyphInksOutsideItsCell) {
  for (const auto &wine : wine_forms::kCellInk) {
    long outside = 0;
    for (int em = wine.firstEm; em <= wine.lastEm; ++em) {
      SelectedFont font(canvas.dc(), LogFont(wine.face, -em, FW_NORMAL, 0, DEFAULT_CHARSET));
      ASSERT_TRUE(font.ok());
      TEXTMETRICW tm{};
      ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
      canvas.Fill(kWhite);
      ASSERT_TRUE(Draw(canvas.dc(), 20, 200, WINE_FORMS_CELL_TEXT));
      GdiFlush();
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
          outside += canvas.At(x, y) != kWhite && (y < 200 || y >= 200 + tm.tmHeight);
    }
    EXPECT_EQ(outside, wine.outside) << "face #" << (&wine - wine_forms::kCellInk);
  }
}

// A 1 pixel em inks the dots GDI inks, upright and turned, within a few
// levels.
TEST_F(GlyphForms, OnePixelEmsInkGdisDots) {
  for (const auto &wine : wine_forms::kTinyDots) {
    SCOPED_TRACE(testing::Message() << "face #" << (&wine - wine_forms::kTinyDots) << " escapement "
                                    << wine.escapement << (wine.japanese ? " Japanese" : " username"));
    canvas.Fill(kWhite);
    SelectedFont font(canvas.dc(), LogFont(wine.face, -1, FW_NORMAL, wine.escapement, DEFAULT_CHARSET));
    ASSERT_TRUE(font.ok());
    ASSERT_TRUE(Draw(canvas.dc(), 200, 200,
                     wine.japanese ? TEXT("\x884C\x3042\x30A2\x884C\x3042\x30A2") : TEXT("username")));
    GdiFlush();
    std::map<std::pair<int, int>, int> got;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (canvas.At(x, y) != kWhite) got[{x - 200, y - 200}] = GetRValue(canvas.At(x, y));
    EXPECT_EQ(got.size(), size_t(wine.count));
    for (int i = 0; i < wine.count; ++i) {
      const wine_forms::Dot &dot = wine.dots[i];
      auto found = got.find({dot.x, dot.y});
      if (found == got.end()) {
        ADD_FAILURE() << "no dot at " << dot.x << ", " << dot.y;
        continue;
      }
      EXPECT_NEAR(found->second, dot.value, 16) << "at " << dot.x << ", " << dot.y;
    }
  }
}

// A turned glyph's origin lands where GDI's lands at every escapement,
// the tenths of a degree next to the axes too.
TEST_F(GlyphForms, TurnedGlyphsLandWhereGdisLand) {
  for (const auto &wine : wine_forms::kTurnedOrigins) {
    SCOPED_TRACE(testing::Message() << "escapement " << wine.escapement);
    canvas.Fill(kWhite);
    SelectedFont font(canvas.dc(), LogFont(TEXT("Times New Roman"), -29, FW_NORMAL, wine.escapement));
    ASSERT_TRUE(font.ok());
    ASSERT_TRUE(Draw(canvas.dc(), 200, 200, TEXT("l")));
    GdiFlush();
    double sx = 0, sy = 0, sw = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int v = 255 - GetRValue(canvas.At(x, y));
        sx += v * x, sy += v * y, sw += v;
      }
    ASSERT_GT(sw, 0);
    EXPECT_NEAR(sx / sw - 200, wine.centroidX, 0.15);
    EXPECT_NEAR(sy / sw - 200, wine.centroidY, 0.15);
  }
}

}  // namespace
