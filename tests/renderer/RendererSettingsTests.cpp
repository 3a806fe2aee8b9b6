// The renderer's readings of its settings: paper and page, pattern colour,
// look, preview text, and the pattern font.
#include "TestRenderer.h"

#include "GeometryOperators.h"
#include "HostKeyTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {


// Sides are in tenths of a millimetre, as the host sends them: 2100 is 210 mm, and 2100 * 100 /
// 254 = 826.8 rounds to 827 hundredths of an inch.
const SettingsMap kA4{{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("documentsize_y"), TEXT("2970")}};

// The base is taken by value, so kA4 itself stays unchanged; where both maps hold a name, the
// value from the second one wins.
SettingsMap With(SettingsMap base, const SettingsMap &more) {
  for (const auto &entry : more) base[entry.first] = entry.second;
  return base;
}

// Sides round half away from zero: 1 gives 0.39 and becomes 0, 2 gives 0.79 and becomes 1, -2100
// becomes -827. Landscape swaps the sides even when one is absent, hence {0, 827}, and only the
// exact lower-case word counts. A number too large for an int is expected to read as the most
// negative int, which scales to -845466003.
TEST(PaperSize, FromTheDocumentSize) {
  const struct {
    SettingsMap settings;
    SIZE paper;
  } cases[] = {
      {kA4, {827, 1169}},
      {With(kA4, {{TEXT("orientation"), TEXT("landscape")}}), {1169, 827}},
      {With(kA4, {{TEXT("orientation"), TEXT("Landscape")}}), {827, 1169}},
      {With(kA4, {{TEXT("orientation"), TEXT("portrait")}}), {827, 1169}},
      {{{TEXT("documentsize_x"), TEXT("1000")}, {TEXT("documentsize_y"), TEXT("1000")}}, {394, 394}},
      {{{TEXT("documentsize_x"), TEXT("2100")}}, {827, 0}},
      {{{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("orientation"), TEXT("landscape")}}, {0, 827}},
      {{{TEXT("documentsize_x"), TEXT("254")}, {TEXT("documentsize_y"), TEXT("127")}}, {100, 50}},
      {{{TEXT("documentsize_x"), TEXT("1")}, {TEXT("documentsize_y"), TEXT("2")}}, {0, 1}},
      {{{TEXT("documentsize_x"), TEXT("-2100")}, {TEXT("documentsize_y"), TEXT("")}}, {-827, 0}},
      {{{TEXT("documentsize_x"), TEXT("99999999999")}, {TEXT("documentsize_y"), TEXT("2147483647")}},
       {-845466003, 845466003}},
  };
  for (const auto &c : cases) {
    TestRenderer renderer(c.settings);
    // A side whose setting is absent or empty is expected to keep the zero given here.
    SIZE paper{0, 0};
    renderer.GetPaperSize(paper);
    EXPECT_EQ(paper.cx, c.paper.cx);
    EXPECT_EQ(paper.cy, c.paper.cy);
  }
}

// Paper taller than wide is fitted by height, with 10 pixels above and 20 below; other paper,
// squares included, is fitted by width. For 200x250 and A4 the height is 220, the width 220 * 827
// / 1169 = 155.6 and the left edge (200 - 155.6) / 2 = 22.2, so the page runs from 22 to 177.
// Fractions are dropped toward zero, so a left edge of -80.9 gives -80. Edges beyond 32 bits stop
// at the limits of a LONG.
TEST(PageRect, PlacesThePageInTheCanvas) {
  const struct {
    SIZE canvas, paper;
    RECT page;
  } cases[] = {
      {{200, 250}, {827, 1169}, {22, 10, 177, 230}},   {{300, 200}, {827, 1169}, {89, 10, 210, 180}},
      {{200, 250}, {1169, 827}, {10, 64, 180, 185}},   {{300, 200}, {1169, 827}, {10, 4, 280, 195}},
      {{200, 250}, {394, 394}, {10, 40, 180, 210}},    {{100, 400}, {827, 1169}, {-80, 10, 180, 380}},
      {{100, 170}, {827, 1169}, {0, 10, 99, 150}},     {{100, 175}, {827, 1169}, {-1, 10, 101, 155}},
      {{0, 200}, {827, 1169}, {0, 0, 0, 0}},           {{300, 200}, {827, 0}, {0, 0, 0, 0}},
      {{300, 200}, {-800000000, 1}, {INT32_MAX, 10, INT32_MIN, 180}},
  };
  for (const auto &c : cases) {
    TestRenderer renderer;
    // With a zero canvas or paper side no page is worked out, so the rectangle must still hold
    // these zeros.
    RECT page{0, 0, 0, 0};
    renderer.GetPageRect(c.canvas, c.paper, page);
    EXPECT_EQ(page, c.page) << c.canvas.cx << "x" << c.canvas.cy << " paper " << c.paper.cx << "x" << c.paper.cy;
  }
}

// Each channel is (density * (channel - 250) + 25000) / 100, a blend toward the page's 250. Cyan
// at middle (60) gives red (60 * -250 + 25000) / 100 = 100 and green and blue (60 * 4 + 25000) /
// 100 = 252; COLORREF keeps red in the low byte, so that reads 0xFCFC64. An absent or empty
// setting means black or verydark, while an unknown name, wrong case included, gives 0.
TEST(PatternColor, MixesColourOverThePage) {
  const struct {
    const WCHAR *color;
    const WCHAR *density;
    COLORREF expected;
  } cases[] = {
      {nullptr, nullptr, 0x010101},           {TEXT("black"), TEXT("verylight"), 0xC8C8C8},
      {TEXT("black"), TEXT("middle"), 0x646464}, {TEXT("cyan"), TEXT("middle"), 0xFCFC64},
      {TEXT("cyan"), TEXT("verydark"), 0xFEFE00}, {TEXT("magenta"), TEXT("verylight"), 0xFAC8FA},
      {TEXT("Cyan"), TEXT("dark"), 0x000000},     {TEXT("blackandyellow"), nullptr, 0x000000},
      {TEXT("cyan"), TEXT("userdefined"), 0x000000}, {TEXT(""), TEXT(""), 0x010101},
      {TEXT("magenta"), TEXT("light"), RGB(250 + 40 * 4 / 100, 150, 250 + 40 * 4 / 100)},
  };
  for (const auto &c : cases) {
    SettingsMap settings;
    // A null leaves the name out of the map, which is a different input from the empty string in
    // the table, though both must give the default.
    if (c.color) settings[TEXT("color")] = c.color;
    if (c.density) settings[TEXT("density")] = c.density;
    TestRenderer renderer(settings);
    EXPECT_EQ(renderer.GetPatternColor(), c.expected) << std::hex << c.expected;
  }
}

// Any one of the three settings can turn the cut-out look on and none can veto it: "on" wins over
// textonly, and "off" does not cancel an effect of reversepatterns. Values are matched with exact
// case, so "On" counts as not set.
TEST(PatternEffects, ChoosesTheLook) {
  const struct {
    const WCHAR *reverse, *outline, *effect;
    bool cutOut;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, TEXT("normal"), false},
      {nullptr, nullptr, TEXT("reversepatterns"), true},
      {nullptr, nullptr, TEXT("reversepatternsandbackgroundonly"), true},
      {nullptr, nullptr, TEXT("textonly"), false},
      {nullptr, nullptr, TEXT("backgroundonly"), true},
      {nullptr, nullptr, TEXT("BackgroundOnly"), false},
      {nullptr, TEXT("on"), TEXT("normal"), true},
      {TEXT("On"), nullptr, nullptr, false},
      {TEXT("ON"), nullptr, nullptr, false},
      {TEXT("on"), nullptr, TEXT("textonly"), true},
      {TEXT("off"), nullptr, TEXT("reversepatterns"), true},
  };
  for (const auto &c : cases) {
    SettingsMap settings;
    if (c.reverse) settings[TEXT("reversepatterns")] = c.reverse;
    if (c.outline) settings[TEXT("outline")] = c.outline;
    if (c.effect) settings[TEXT("patterneffects")] = c.effect;
    TestRenderer renderer(settings);
    EXPECT_EQ(renderer.UsesBackgroundPattern(), c.cutOut) << (&c - cases);
  }
}

// A known text type hides the typed text; an absent or unrecognised one falls back to it, or to an
// empty string when there is none. The match is exact, so a capital or a trailing space makes a
// type unrecognised.
TEST(PatternText, PlaceholderOrTypedText) {
  const struct {
    const WCHAR *type, *text, *expected;
  } cases[] = {
      {nullptr, nullptr, TEXT("")},
      {nullptr, TEXT("typed"), TEXT("typed")},
      {TEXT("userdefined"), TEXT("my text"), TEXT("my text")},
      {TEXT("loginname"), TEXT("ignored"), TEXT("username")},
      {TEXT("printjobtime"), nullptr, TEXT("YYYY/MM/DD hh:mm")},
      {TEXT("LoginName"), TEXT("typed"), TEXT("typed")},
      {TEXT("loginname "), TEXT("typed"), TEXT("typed")},
      {TEXT("loginnameandprintjobnameandprintjobtime"), nullptr, TEXT("username jobname YYYY/MM/DD hh:mm")},
      {TEXT("printjobname"), TEXT("typed"), TEXT("jobname")},
      {TEXT("loginnameandprintjobname"), nullptr, TEXT("username jobname")},
      {TEXT("loginnameandprintjobtime"), nullptr, TEXT("username YYYY/MM/DD hh:mm")},
      {TEXT("printjobnameandprintjobtime"), TEXT("typed"), TEXT("jobname YYYY/MM/DD hh:mm")},
  };
  for (const auto &c : cases) {
    // Every case runs in the cut-out look, so the empty result in the first one is what that look
    // gets when no text is set.
    SettingsMap settings{{TEXT("reversepatterns"), TEXT("on")}};
    if (c.type) settings[TEXT("texttype")] = c.type;
    if (c.text) settings[TEXT("text")] = c.text;
    TestRenderer renderer(settings);
    EXPECT_EQ(renderer.GetPatternText(), WideString(c.expected)) << (&c - cases);
  }
}

// A second SetSettings must drop names that the new map lacks, not merge them in. A missing name
// reads as an empty string, so GetSetting alone cannot tell absent from empty.
TEST(Settings, ReplacedWholeAndLookedUpExactly) {
  TestRenderer renderer({{TEXT("color"), TEXT("cyan")}, {TEXT("size"), TEXT("36")}});
  EXPECT_EQ(renderer.GetSetting(TEXT("color")), WideString(TEXT("cyan")));
  EXPECT_EQ(renderer.GetSetting(TEXT("Color")), WideString());
  renderer.SetSettings({{TEXT("size"), TEXT("12")}});
  EXPECT_EQ(renderer.GetSetting(TEXT("color")), WideString());
  EXPECT_EQ(renderer.GetSetting(TEXT("size")), WideString(TEXT("12")));
  renderer.SetSettings(SettingsMap());
  EXPECT_EQ(renderer.GetSetting(TEXT("size")), WideString());
}

// Each host name sent alone reaches the renderer under its plain name, with
// its value, and under no other name.
TEST(Settings, HostNamesAreReadUnderTheirPlainNames) {
  const std::pair<const WCHAR *, const WCHAR *> cases[] = {
      {TEXT("pdcc_preventioncopypattern_text"), TEXT("text")},
      {TEXT("pdcc_preventioncopypattern_font"), TEXT("font")},
      {TEXT("pdcc_preventioncopypattern_fontstyle"), TEXT("fontstyle")},
      {TEXT("pdcc_preventioncopypattern_size"), TEXT("size")},
      {TEXT("pdcc_preventioncopypattern_color"), TEXT("color")},
      {TEXT("pdcc_preventioncopypattern_outline"), TEXT("outline")},
      {TEXT("pdcc_preventioncopypattern_angle"), TEXT("angle")},
      {TEXT("pdcc_preventioncopypattern_density"), TEXT("density")},
      {TEXT("pdcc_preventioncopypattern_position"), TEXT("position")},
      {TEXT("pdcc_preventioncopypattern_repeat"), TEXT("repeat")},
      {TEXT("pdcc_preventioncopypattern_linespace"), TEXT("linespace")},
      {TEXT("pdcc_preventioncopypattern_reversepatterns"), TEXT("reversepatterns")},
      {TEXT("pdcc_preventioncopypattern_texttype"), TEXT("texttype")},
  };
  for (const auto &[host, plain] : cases) {
    SCOPED_TRACE(testing::Message() << WideString(plain).size() << " code units");
    const SettingsMap translated = TranslateHostSettings({{host, TEXT("sent")}});
    TestRenderer renderer(translated);
    // The size check catches a translation that adds a second entry, which the two lookups below
    // could miss.
    EXPECT_EQ(translated.size(), 1u);
    EXPECT_EQ(renderer.GetSetting(plain), WideString(TEXT("sent"))) << (&host - &cases[0].first);
    EXPECT_EQ(renderer.GetSetting(host), WideString());
  }
}

// Hands the renderer its own map as the new settings. Were SetSettings to clear the member before
// reading an argument that refers to it, the text would be lost.
class SelfSettings : public TestRenderer {
public:
  void SetOwn() { SetSettings(settings); }
};

TEST(Settings, OwnMapLeavesThemUnchanged) {
  SelfSettings renderer;
  renderer.SetSettings({{TEXT("text"), TEXT("a")}});
  renderer.SetOwn();
  EXPECT_EQ(renderer.GetSetting(TEXT("text")), WideString(TEXT("a")));
}

// One input to MakeLogFont, followed by the LOGFONTW values expected from it.
struct FontCase {
  const char *what;
  RECT page;
  SIZE paper;
  const WCHAR *face;
  const WCHAR *style;
  int size;
  int angle;
  // In GDI a negative height asks for an em of that many pixels, a positive one for a cell height,
  // and zero for a default size.
  LONG height;
  LONG weight;
  BYTE italic;
  // In tenths of a degree, so an angle of 45 is 450.
  LONG escapement;
};

// The worked example: a page 250 pixels high shows 11.69 inches of paper, so 36 points are 36 / 72
// * 250 / 11.69 = 10.7 pixels, cut to -10. The device's dpi cancels out, so the heights hold at
// any resolution. A size of 3 gives 0.9, which would cut to 0, GDI's default size, and is
// therefore held at -1. Ten times INT_MAX does not fit the escapement, which stops at INT32_MAX.
TEST(MakeLogFont, ScalesStylesAndTurns) {
  const RECT page{22, 10, 177, 260};
  const SIZE a4{827, 1169};
  const FontCase cases[] = {
      {"worked example", page, a4, TEXT("Arial"), TEXT(""), 36, 0, -10, 400, 0, 0},
      {"sub-pixel size", page, a4, TEXT("Arial"), TEXT("regular"), 3, 0, -1, 400, 0, 0},
      {"no size", page, a4, TEXT("Arial"), TEXT("bold"), 0, 45, -1, 700, 0, 450},
      {"negative size", page, a4, TEXT("Arial"), TEXT("italic"), -36, -90, 10, 400, 1, -900},
      {"turned line", page, a4, TEXT("Arial"), TEXT("bolditalic"), 36, 180, -10, 700, 1, 1800},
      {"capital style", page, a4, TEXT("Arial"), TEXT("Bold"), 36, 0, -10, 400, 0, 0},
      {"landscape scale", page, SIZE{1169, 827}, TEXT("Arial"), TEXT(""), 36, 0, -15, 400, 0, 0},
      {"absurd angle", page, a4, TEXT("Arial"), TEXT(""), 36, INT_MAX, -10, 400, 0, INT32_MAX},
      {"absurd size", page, a4, TEXT("Arial"), TEXT(""), INT_MAX, 0, -637856325, 400, 0, 0},
  };
  for (const FontCase &c : cases) {
    SCOPED_TRACE(c.what);
    TestRenderer renderer;
    // The height formula reads LOGPIXELSY from the memory DC, so the DC must exist before the font
    // is made.
    renderer.MakeMemoryDc();
    LOGFONTW font;
    // Filled with junk so that a field MakeLogFont forgets to set fails the checks below instead
    // of passing as a lucky zero.
    std::memset(&font, 0x55, sizeof font);
    LOGFONTW &result = renderer.MakeLogFont(font, c.page, c.paper, c.face, c.style, c.size, c.angle);
    EXPECT_EQ(&result, &font);
    EXPECT_EQ(font.lfHeight, c.height);
    EXPECT_EQ(font.lfWeight, c.weight);
    EXPECT_EQ(font.lfItalic, c.italic);
    EXPECT_EQ(font.lfEscapement, c.escapement);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfOrientation, 0);
    // These fields are unsigned bytes added as ints, so the sum is zero only if each of them is
    // zero.
    EXPECT_EQ(font.lfUnderline + font.lfStrikeOut + font.lfOutPrecision + font.lfClipPrecision + font.lfQuality +
                  font.lfPitchAndFamily,
              0);
    // The checks above are EXPECTs, which let a failed case run on to this call; an ASSERT would
    // return early and leave the DC behind.
    DeleteDC(renderer.dc());
  }
}

// The percent signs would change if the name were ever used as a format string. No memory DC is
// made here, as only the face name is compared.
TEST(MakeLogFont, FaceNamesAreStoredAsGiven) {
  const WideString cases[] = {TEXT(" "), TEXT("100% Sans %s %n"), TEXT("Liberation Sans")};
  for (const WideString &face : cases) {
    TestRenderer renderer;
    LOGFONTW font{};
    renderer.MakeLogFont(font, RECT{22, 10, 177, 260}, SIZE{827, 1169}, face, TEXT(""), 36, 0);
    EXPECT_EQ(WideString(font.lfFaceName), face);
  }
  // 31 code units fit; a longer name is cut there, never inside a pair.
  TestRenderer renderer;
  LOGFONTW font{};
  renderer.MakeLogFont(font, RECT{22, 10, 177, 260}, SIZE{827, 1169}, WideString(40, TEXT('x')), TEXT(""), 36, 0);
  EXPECT_EQ(WideString(font.lfFaceName), WideString(31, TEXT('x')));
  // The emoji takes two UTF-16 units, the 31st and 32nd, and only its first half would fit; the
  // whole pair has to go, leaving 30.
  const WideString paired = WideString(30, TEXT('x')) + TEXT("\U0001F600") + TEXT("tail");
  // The same structure still holds the 31 letters from the call before, so this also shows that
  // the shorter name is terminated over the old one.
  renderer.MakeLogFont(font, RECT{22, 10, 177, 260}, SIZE{827, 1169}, paired, TEXT(""), 36, 0);
  EXPECT_EQ(WideString(font.lfFaceName), WideString(30, TEXT('x')));
}

}  // namespace
