// The face used when the settings name none, and the character set a named
// face gets, follow the UI language. CTest runs this once more under a
// Japanese UI and says which language to expect.
#include "TestRenderer.h"

#include "HostCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

LANGID ExpectedUiLanguage() {
  const char *expected = std::getenv("EXPECT_UI_LANGUAGE");
  return static_cast<LANGID>(expected ? std::strtol(expected, nullptr, 0) : 0x0409);
}

TEST(DefaultFace, FollowsTheUiLanguage) {
  ASSERT_EQ(GetUserDefaultUILanguage(), ExpectedUiLanguage());
  const bool japanese = ExpectedUiLanguage() == 0x0411;
  TestRenderer renderer;
  renderer.MakeMemoryDc();
  LOGFONTW description{};
  renderer.MakeLogFont(description, RECT{22, 10, 177, 230}, SIZE{827, 1169}, WideString(), WideString(), 72, 0);
  const WideString expectedFace =
      japanese ? WideString(TEXT("\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF")) : WideString(TEXT("Arial"));
  EXPECT_EQ(WideString(description.lfFaceName), expectedFace);

  // No face of that name is installed, so the catalogue gives ANSI and the
  // font mapper substitutes; what draws it must still have Japanese glyphs.
  EXPECT_EQ(description.lfCharSet, ANSI_CHARSET);
  HFONT font = CreateFontIndirectW(&description);
  ASSERT_NE(font, nullptr);
  HGDIOBJ previous = SelectObject(renderer.dc(), font);
  WORD glyphs[2] = {0, 0};
  GetGlyphIndicesW(renderer.dc(), TEXT("\u30B4\u3042"), 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  if (japanese) {
    EXPECT_NE(glyphs[0], 0xFFFF);
    EXPECT_NE(glyphs[1], 0xFFFF);
  }
  SelectObject(renderer.dc(), previous);
  DeleteObject(font);
  DeleteDC(renderer.dc());
}

// The set the catalogue gives a named face is the set of the font the
// pattern is drawn with: an installed Japanese face under a Japanese UI is
// drawn in SHIFTJIS; a Western face, or one that is not installed, in ANSI.
// Full names come in the UI language, as GDI enumerates them.
TEST(FaceCharset, ReachesTheFontThePaintDrawsWith) {
  ASSERT_EQ(GetUserDefaultUILanguage(), ExpectedUiLanguage());
  const bool japanese = ExpectedUiLanguage() == 0x0411;
  const struct {
    const WCHAR *face;
    BYTE expected;
  } cases[] = {
      {japanese ? TEXT("IPA P\u30B4\u30B7\u30C3\u30AF") : TEXT("IPAPGothic"),
       japanese ? BYTE{SHIFTJIS_CHARSET} : BYTE{ANSI_CHARSET}},
      {TEXT("Liberation Sans"), ANSI_CHARSET},
      {TEXT("No Such Face Installed"), ANSI_CHARSET},
  };
  for (const auto &c : cases) {
    TestRenderer renderer({{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("documentsize_y"), TEXT("2970")},
                           {TEXT("texttype"), TEXT("loginname")}, {TEXT("size"), TEXT("36")},
                           {TEXT("repeat"), TEXT("repeatandrotatecarriagereturn")}, {TEXT("font"), c.face}});
    renderer.recordOnly = true;
    HostCanvas canvas(200, 250);
    renderer.Paint(canvas.dc());
    ASSERT_EQ(renderer.tilings.size(), 2u) << (&c - cases);
    EXPECT_EQ(renderer.tilings[0].charSet, c.expected) << "upright, case " << (&c - cases);
    EXPECT_EQ(renderer.tilings[1].charSet, c.expected) << "turned, case " << (&c - cases);
  }
}

}  // namespace
