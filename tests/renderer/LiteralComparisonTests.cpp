// The product against the literal algorithm: each hard case is painted by
// both, and every pixel must agree. The product skips copies that cannot
// reach the page and makes only the visible part of the dither; whatever it
// leaves out must not show. The literal renderer works its geometry, font
// and colour out from the formulas, so a fault in the product's shows too;
// its own numbers are held to the hand-worked ones first.
#include "LiteralRenderer.h"
#include "TestRenderer.h"

#include "GeometryOperators.h"
#include "HostCanvas.h"
#include "TextCallLog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

struct HardCase {
  const char *what;
  int width, height;
  std::initializer_list<std::pair<const WCHAR *, const WCHAR *>> settings;
  // False where the literal algorithm draws no copy: there is no page.
  bool drawsText = true;
  // True where the paper-sized fill cannot be made; the literal fill is then
  // cut to the canvas (see LiteralRenderer).
  bool paperFillTooLarge = false;
};

const WCHAR *const kRepeat = TEXT("repeat");
const WCHAR *const kAlternate = TEXT("repeatandrotatecarriagereturn");

// Every row: A4 portrait, "username" at 36 points, tiled upright, on 200 x
// 250 pixels, unless the row says otherwise.
const HardCase kHardCases[] = {
    {"upright", 200, 250, {}},
    {"upright, cyan at middle density", 200, 250, {{TEXT("color"), TEXT("cyan")}, {TEXT("density"), TEXT("middle")}}},
    {"upright, landscape, bold",
     300,
     200,
     {{TEXT("orientation"), TEXT("landscape")}, {TEXT("fontstyle"), TEXT("bold")}}},
    {"angle 90", 200, 250, {{TEXT("angle"), TEXT("90")}}},
    {"angle -90, alternating, magenta", 200, 250,
     {{TEXT("angle"), TEXT("-90")}, {TEXT("repeat"), kAlternate}, {TEXT("color"), TEXT("magenta")}}},
    {"the worked examples' paper, angle 30",
     250,
     280,
     {{TEXT("documentsize_x"), TEXT("1798")}, {TEXT("documentsize_y"), TEXT("2540")}, {TEXT("linespace"), TEXT("9")},
      {TEXT("angle"), TEXT("30")}}},
    {"the worked examples' paper, angle 180, cut-out",
     250,
     280,
     {{TEXT("documentsize_x"), TEXT("1798")}, {TEXT("documentsize_y"), TEXT("2540")}, {TEXT("linespace"), TEXT("9")},
      {TEXT("angle"), TEXT("180")}, {TEXT("reversepatterns"), TEXT("on")}}},
    {"angle 1", 200, 250, {{TEXT("angle"), TEXT("1")}}},
    {"angle 29, alternating", 200, 250, {{TEXT("angle"), TEXT("29")}, {TEXT("repeat"), kAlternate}}},
    {"angle 45, cut-out", 200, 250, {{TEXT("angle"), TEXT("45")}, {TEXT("reversepatterns"), TEXT("on")}}},
    {"angle 89", 200, 250, {{TEXT("angle"), TEXT("89")}}},
    {"angle 91, alternating", 200, 250, {{TEXT("angle"), TEXT("91")}, {TEXT("repeat"), kAlternate}}},
    {"angle 135", 200, 250, {{TEXT("angle"), TEXT("135")}}},
    {"angle 179, cut-out", 200, 250, {{TEXT("angle"), TEXT("179")}, {TEXT("outline"), TEXT("on")}}},
    {"angle -1", 200, 250, {{TEXT("angle"), TEXT("-1")}}},
    {"angle -45, alternating", 200, 250, {{TEXT("angle"), TEXT("-45")}, {TEXT("repeat"), kAlternate}}},
    {"angle -91", 200, 250, {{TEXT("angle"), TEXT("-91")}}},
    {"angle -179", 200, 250, {{TEXT("angle"), TEXT("-179")}}},
    {"angle 200", 200, 250, {{TEXT("angle"), TEXT("200")}}},
    {"angle 270", 200, 250, {{TEXT("angle"), TEXT("270")}}},
    {"angle 1000, alternating", 200, 250, {{TEXT("angle"), TEXT("1000")}, {TEXT("repeat"), kAlternate}}},
    {"line space -100", 200, 250, {{TEXT("linespace"), TEXT("-100")}, {TEXT("angle"), TEXT("20")}}},
    {"line space -12, angle 90", 200, 250, {{TEXT("linespace"), TEXT("-12")}, {TEXT("angle"), TEXT("90")}}},
    {"line space 0, alternating", 200, 250, {{TEXT("linespace"), TEXT("0")}, {TEXT("repeat"), kAlternate}}},
    {"line space 1000", 200, 250, {{TEXT("linespace"), TEXT("1000")}, {TEXT("angle"), TEXT("-30")}}},
    // Too small for a page, yet the page rectangle is not zero: copies are
    // drawn and all cut away.
    {"canvas 1 x 1", 1, 1, {{TEXT("reversepatterns"), TEXT("on")}}},
    {"canvas 7 x 5", 7, 5, {{TEXT("reversepatterns"), TEXT("on")}, {TEXT("angle"), TEXT("30")}}},
    {"canvas 103 x 403, font size 1", 103, 403, {{TEXT("size"), TEXT("1")}, {TEXT("angle"), TEXT("30")}}},
    {"canvas 100 x 400: the page starts off the canvas, cut-out", 100, 400,
     {{TEXT("angle"), TEXT("30")}, {TEXT("patterneffects"), TEXT("backgroundonly")}}},
    {"canvas 904 x 1300, font size 2000", 904, 1300, {{TEXT("size"), TEXT("2000")}, {TEXT("angle"), TEXT("30")}}},
    {"paper 500 x 700 on 904 x 1300, cut-out",
     904,
     1300,
     {{TEXT("documentsize_x"), TEXT("500")}, {TEXT("documentsize_y"), TEXT("700")}, {TEXT("size"), TEXT("12")},
      {TEXT("angle"), TEXT("45")}, {TEXT("reversepatterns"), TEXT("on")}}},
    {"paper 1000 times A4, cut-out",
     200,
     250,
     {{TEXT("documentsize_x"), TEXT("2100000")}, {TEXT("documentsize_y"), TEXT("2970000")},
      {TEXT("reversepatterns"), TEXT("on")}, {TEXT("angle"), TEXT("30")}},
     true,
     true},
    // Ink beyond the text cell: the copies whose cell misses the page but
    // whose letters reach it must be drawn.
    {"italic face whose glyphs overhang their advance",
     200,
     250,
     {{TEXT("font"), TEXT("Liberation Serif")}, {TEXT("fontstyle"), TEXT("italic")}, {TEXT("text"), TEXT("ffjf")},
      {TEXT("texttype"), TEXT("userdefined")}, {TEXT("size"), TEXT("150")}}},
    {"italic overhang, turned",
     200,
     250,
     {{TEXT("font"), TEXT("Liberation Serif")}, {TEXT("fontstyle"), TEXT("italic")}, {TEXT("text"), TEXT("jjjj")},
      {TEXT("texttype"), TEXT("userdefined")}, {TEXT("size"), TEXT("150")}, {TEXT("angle"), TEXT("150")}}},
    {"cut-out, portrait", 200, 250, {{TEXT("patterneffects"), TEXT("reversepatterns")}, {TEXT("angle"), TEXT("-30")}}},
    {"cut-out, landscape",
     200,
     250,
     {{TEXT("orientation"), TEXT("landscape")}, {TEXT("reversepatterns"), TEXT("on")}, {TEXT("angle"), TEXT("-30")}}},
    // The page turns upside down and lies off the tiling: no copy, but GDI
    // still copies the fill's first row onto the page's top edge.
    {"negative paper height, cut-out",
     200,
     250,
     {{TEXT("documentsize_y"), TEXT("-2970")}, {TEXT("reversepatterns"), TEXT("on")}, {TEXT("angle"), TEXT("30")}},
     false},
    {"negative paper width, cut-out",
     200,
     250,
     {{TEXT("documentsize_x"), TEXT("-2100")}, {TEXT("reversepatterns"), TEXT("on")}, {TEXT("angle"), TEXT("30")}}},
    {"negative paper sides, cut-out",
     200,
     250,
     {{TEXT("documentsize_x"), TEXT("-2100")}, {TEXT("documentsize_y"), TEXT("-2970")},
      {TEXT("reversepatterns"), TEXT("on")}}},
};

SettingsMap SettingsOf(const HardCase &c) {
  SettingsMap settings;
  for (const auto &[name, value] : c.settings) settings.emplace(name, value);
  const SettingsMap base{{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("documentsize_y"), TEXT("2970")},
                         {TEXT("texttype"), TEXT("loginname")},   {TEXT("size"), TEXT("36")},
                         {TEXT("repeat"), kRepeat}};
  for (const auto &entry : base) settings.insert(entry);  // the row's value stays
  return settings;
}

// The reference's numbers, each worked by hand from the formulas: A4 in
// 200 x 250 and in 300 x 200, landscape, and the worked examples' paper in
// 250 x 280 with a 60 x 10 text box and 9 points of line space (a gap of 3).
TEST(LiteralAlgorithm, TheReferenceGivesTheHandWorkedNumbers) {
  const auto paint = [](const SettingsMap &settings, int width, int height, RECT &page, SIZE &paper) {
    LiteralRenderer renderer(settings);
    HostCanvas canvas(width, height);
    renderer.Paint(canvas.dc());  // makes the memory DC
    paper = {0, 0};
    renderer.GetPaperSize(paper);
    page = {0, 0, 0, 0};
    renderer.GetPageRect(SIZE{width, height}, paper, page);
  };
  const SettingsMap a4{{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("documentsize_y"), TEXT("2970")}};
  SettingsMap landscape = a4;
  landscape.emplace(TEXT("orientation"), TEXT("landscape"));
  const struct {
    const SettingsMap *settings;
    int width, height;
    SIZE paper;
    RECT page;
  } pages[] = {{&a4, 200, 250, {827, 1169}, {22, 10, 177, 230}},
               {&a4, 300, 200, {827, 1169}, {89, 10, 210, 180}},
               {&landscape, 200, 250, {1169, 827}, {10, 64, 180, 185}},
               {&landscape, 300, 200, {1169, 827}, {10, 4, 280, 195}}};
  for (const auto &c : pages) {
    RECT page;
    SIZE paper;
    paint(*c.settings, c.width, c.height, page, paper);
    EXPECT_EQ(paper, c.paper) << (&c - pages);
    EXPECT_EQ(page, c.page) << (&c - pages);
  }

  TextCallLog log;
  log.FixExtent(SIZE{60, 10});
  const RECT worked{36, 10, 213, 260};
  const SIZE workedPaper{708, 1000};
  LiteralRenderer renderer({{TEXT("documentsize_x"), TEXT("1798")}, {TEXT("documentsize_y"), TEXT("2540")},
                            {TEXT("linespace"), TEXT("9")}});
  HostCanvas canvas(250, 280);
  renderer.Paint(canvas.dc());
  const struct {
    int angle;
    POINT origin, copyStep, lineStep;
  } tiles[] = {{0, {36, 5}, {63, 0}, {0, 13}},
               {30, {36, 20}, {55, -32}, {0, 16}},
               {90, {203, 40}, {13, 0}, {0, 63}},
               {-90, {212, -20}, {13, 0}, {0, 63}},
               {180, {212, 15}, {63, 1}, {0, 13}}};
  for (const auto &c : tiles) {
    SCOPED_TRACE(c.angle);
    POINT origin{}, copyStep{}, lineStep{};
    renderer.GetTileOrigin(origin, worked, workedPaper, TEXT("username"), c.angle);
    renderer.GetCopyStep(copyStep, worked, workedPaper, TEXT("username"), c.angle);
    renderer.GetLineStep(lineStep, worked, workedPaper, TEXT("username"), c.angle);
    EXPECT_EQ(origin, c.origin);
    EXPECT_EQ(copyStep, c.copyStep);
    EXPECT_EQ(lineStep, c.lineStep);
  }

  // dpi 96, a page 250 tall on A4 paper: 36 points give -10, 3 give -1.
  LOGFONTW font{};
  renderer.MakeLogFont(font, RECT{22, 10, 177, 260}, SIZE{827, 1169}, TEXT("Arial"), TEXT("bolditalic"), 36, 45);
  EXPECT_EQ(font.lfHeight, -10);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfEscapement, 450);
  renderer.MakeLogFont(font, RECT{22, 10, 177, 260}, SIZE{827, 1169}, TEXT("Arial"), TEXT("Bold"), 3, 0);
  EXPECT_EQ(font.lfHeight, -1);
  EXPECT_EQ(font.lfWeight, 400);

  const struct {
    const WCHAR *color, *density;
    COLORREF expected;
  } colors[] = {{TEXT(""), TEXT(""), 0x010101},          {TEXT("black"), TEXT("verylight"), 0xC8C8C8},
                {TEXT("black"), TEXT("middle"), 0x646464}, {TEXT("cyan"), TEXT("middle"), 0xFCFC64},
                {TEXT("cyan"), TEXT("verydark"), 0xFEFE00}, {TEXT("magenta"), TEXT("verylight"), 0xFAC8FA},
                {TEXT("Cyan"), TEXT("middle"), 0x000000},  {TEXT("black"), TEXT("userdefined"), 0x000000}};
  for (const auto &c : colors) {
    LiteralRenderer colored({{TEXT("color"), c.color}, {TEXT("density"), c.density}});
    EXPECT_EQ(colored.GetPatternColor(), c.expected) << (&c - colors);
  }
}

TEST(LiteralAlgorithm, HardCasesPaintTheSamePixels) {
  for (const HardCase &c : kHardCases) {
    SCOPED_TRACE(c.what);
    const SettingsMap settings = SettingsOf(c);
    HostCanvas product(c.width, c.height), literal(c.width, c.height);
    ASSERT_TRUE(product.valid() && literal.valid());
    TestRenderer productRenderer(settings);
    productRenderer.Paint(product.dc());
    LiteralRenderer literalRenderer(settings);
    literalRenderer.Paint(literal.dc());

    EXPECT_FALSE(literalRenderer.stoppedAtLimit);
    EXPECT_EQ(literalRenderer.copies > 0, c.drawsText) << literalRenderer.copies << " copies";
    EXPECT_EQ(literalRenderer.paperFillTooLarge, c.paperFillTooLarge);
    size_t differ = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (product.Pixel(x, y) != literal.Pixel(x, y)) {
          if (!differ++) firstX = x, firstY = y;
        }
    EXPECT_EQ(differ, 0u) << "first at (" << firstX << ", " << firstY << ")";
  }
}

}  // namespace
