// The worked tiling examples end to end, with a text box fixed at 60 x 10:
// a 250 x 280 canvas and a paper of 1798 x 2540 tenths of a millimetre put
// the page at (36, 10, 213, 260), and a line space of 9 points gives a gap
// of 3 pixels. Every text call is recorded. The plug-in, painted through its
// exports, may leave out copies that cannot reach the page, so its copies
// must be copies of the written lattice and include every one whose box
// meets the inside of the page; the literal tiling, painted with the
// geometry it works out from the formulas, must draw the written lattice
// exactly.
#include "LiteralRenderer.h"
#include "TestRenderer.h"

#include "GeometryOperators.h"
#include "PluginHost.h"
#include "TextCallLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 250, kHeight = 280;
const RECT kPage{36, 10, 213, 260};
// Inside the page border, right and bottom exclusive.
const RECT kInside{37, 11, 212, 259};

using Point = std::pair<int, int>;

std::vector<std::pair<std::u16string, std::u16string>> HostSettings(const char16_t *repeat, const char16_t *angle) {
  return {{u"documentsize_x", u"1798"},
          {u"documentsize_y", u"2540"},
          {u"pdcc_preventioncopypattern_texttype", u"loginname"},
          {u"pdcc_preventioncopypattern_linespace", u"9"},
          {u"pdcc_preventioncopypattern_repeat", repeat},
          {u"pdcc_preventioncopypattern_angle", angle}};
}

SettingsMap RendererSettings(const WCHAR *repeat, const WCHAR *angle) {
  return {{TEXT("documentsize_x"), TEXT("1798")}, {TEXT("documentsize_y"), TEXT("2540")},
          {TEXT("texttype"), TEXT("loginname")},  {TEXT("linespace"), TEXT("9")},
          {TEXT("repeat"), repeat},               {TEXT("angle"), angle}};
}

std::vector<TextCall> PaintThroughExports(const char16_t *repeat, const char16_t *angle) {
  Plugin();  // loaded first: on Windows the log catches the calls of the modules loaded before it
  TextCallLog log;
  EXPECT_TRUE(log.active());
  log.FixExtent(SIZE{60, 10});
  HostCanvas canvas(kWidth, kHeight);
  PreviewObject preview;
  SettingList list;
  for (const auto &[name, value] : HostSettings(repeat, angle)) list.Add(name, value);
  EXPECT_EQ(preview.Paint(list, canvas.dc()), 1);
  return log.Calls();
}

std::vector<TextCall> PaintLiterally(const WCHAR *repeat, const WCHAR *angle) {
  TextCallLog log;
  log.FixExtent(SIZE{60, 10});
  HostCanvas canvas(kWidth, kHeight);
  LiteralRenderer renderer(RendererSettings(repeat, angle));
  renderer.Paint(canvas.dc());
  return log.Calls();
}

// The copies of columns at x = x0 + i * 63 (i from first to last) with lines
// from y0 + i * dy downward by ly, below 340, as the examples write them.
std::vector<Point> Lattice(int x0, int y0, int first, int last, int dx, int dy, int ly) {
  std::vector<Point> points;
  for (int i = first; i <= last; ++i)
    for (int y = y0 + i * dy; y < 340; y += ly) points.push_back({x0 + i * dx, y});
  return points;
}

// The 60 x 10 box of a copy at p, turned by the angle about p as the text
// is, meets the inside of the page: some point of it, sampled every half
// pixel, lies inside.
bool MeetsThePage(const Point &p, int degrees) {
  const double theta = degrees * 3.141592653589793 / 180.0, c = std::cos(theta), s = std::sin(theta);
  for (double u = 0; u <= 60; u += 0.5)
    for (double v = 0; v <= 10; v += 0.5) {
      const double x = p.first + u * c + v * s, y = p.second - u * s + v * c;
      if (x > kInside.left && x < kInside.right && y > kInside.top && y < kInside.bottom) return true;
    }
  return false;
}

std::vector<Point> Points(const std::vector<TextCall> &calls, LONG escapement) {
  std::vector<Point> points;
  for (const TextCall &call : calls)
    if (call.escapement == escapement) points.push_back({call.x, call.y});
  return points;
}

// The plug-in's copies: each one a copy of the lattice, none twice, and
// every lattice copy that meets the page among them.
void ExpectCopiesOfLattice(const std::vector<Point> &drawn, const std::vector<Point> &lattice, int degrees) {
  const std::set<Point> all(lattice.begin(), lattice.end());
  const std::set<Point> unique(drawn.begin(), drawn.end());
  EXPECT_EQ(unique.size(), drawn.size()) << "a copy drawn twice";
  for (const Point &p : drawn) EXPECT_TRUE(all.count(p)) << "(" << p.first << ", " << p.second << ")";
  size_t meeting = 0;
  for (const Point &p : lattice) {
    if (!MeetsThePage(p, degrees)) continue;
    ++meeting;
    EXPECT_TRUE(unique.count(p)) << "missing (" << p.first << ", " << p.second << ")";
  }
  EXPECT_GT(meeting, 0u);
}

TEST(WorkedExample, ThePageAndTheTextBox) {
  TextCallLog log;
  log.FixExtent(SIZE{60, 10});
  TestRenderer renderer(RendererSettings(TEXT("repeat"), TEXT("30")));
  renderer.MakeMemoryDc();
  SIZE paper{0, 0};
  renderer.GetPaperSize(paper);
  RECT page{0, 0, 0, 0};
  renderer.GetPageRect(SIZE{kWidth, kHeight}, paper, page);
  EXPECT_EQ(page, kPage);
  EXPECT_EQ(renderer.Measure(TEXT("username")), (SIZE{60, 10}));
  // The angle-30 start before it moves up, and the steps of both angles.
  POINT origin{}, copy{}, line{};
  renderer.GetTileOrigin(origin, page, paper, TEXT("username"), 30);
  renderer.GetCopyStep(copy, page, paper, TEXT("username"), 30);
  renderer.GetLineStep(line, page, paper, TEXT("username"), 30);
  EXPECT_EQ(origin, (POINT{36, 20}));
  EXPECT_EQ(copy, (POINT{55, -32}));
  EXPECT_EQ(line, (POINT{0, 16}));
  renderer.GetTileOrigin(origin, page, paper, TEXT("username"), 0);
  renderer.GetCopyStep(copy, page, paper, TEXT("username"), 0);
  renderer.GetLineStep(line, page, paper, TEXT("username"), 0);
  EXPECT_EQ(origin, (POINT{36, 5}));
  EXPECT_EQ(copy, (POINT{63, 0}));
  EXPECT_EQ(line, (POINT{0, 13}));
  DeleteDC(renderer.dc());
}

TEST(WorkedExample, AngleZeroTilesOneHundredEightySixCopies) {
  // Five columns to the right from x = 36, one to the left at -27; 31
  // copies each, y = -60 to 330.
  std::vector<Point> lattice = Lattice(36, -60, 0, 4, 63, 0, 13);
  const std::vector<Point> left = Lattice(36, -60, -1, -1, 63, 0, 13);
  lattice.insert(lattice.end(), left.begin(), left.end());
  ASSERT_EQ(lattice.size(), 186u);

  const std::vector<TextCall> literal = PaintLiterally(TEXT("repeat"), TEXT("0"));
  ASSERT_EQ(literal.size(), 186u);
  EXPECT_EQ(Point(literal.front().x, literal.front().y), Point(36, -60));
  EXPECT_EQ(Point(literal.back().x, literal.back().y), Point(-27, 330));
  EXPECT_EQ(Points(literal, 0), lattice);

  const std::vector<TextCall> product = PaintThroughExports(u"repeat", u"0");
  for (const TextCall &call : product) {
    EXPECT_EQ(call.options, UINT{ETO_GLYPH_INDEX});
    EXPECT_EQ(call.units.size(), 8u);  // "username", one glyph per code unit
    EXPECT_EQ(call.escapement, 0);
  }
  ExpectCopiesOfLattice(Points(product, 0), lattice, 0);
}

TEST(WorkedExample, AngleThirtyStepsAlongTheTurnedLine) {
  // From (36, -60), copies (55, -32) apart and lines 16 apart: five columns
  // to the right, one to the left at x = -19; 25 + 27 + 29 + 31 + 33 + 23.
  std::vector<Point> lattice = Lattice(36, -60, 0, 4, 55, -32, 16);
  const std::vector<Point> left = Lattice(36, -60, -1, -1, 55, -32, 16);
  lattice.insert(lattice.end(), left.begin(), left.end());
  ASSERT_EQ(lattice.size(), 168u);

  const std::vector<TextCall> literal = PaintLiterally(TEXT("repeat"), TEXT("30"));
  ASSERT_EQ(literal.size(), 168u);
  EXPECT_EQ(Point(literal[0].x, literal[0].y), Point(36, -60));
  EXPECT_EQ(Point(literal[1].x, literal[1].y), Point(36, -44));
  EXPECT_EQ(Point(literal[25].x, literal[25].y), Point(91, -92));  // the second column's first copy
  EXPECT_EQ(Points(literal, 300), lattice);

  ExpectCopiesOfLattice(Points(PaintThroughExports(u"repeat", u"30"), 300), lattice, 30);
}

TEST(WorkedExample, AlternatingLinesStartAboveAndTurn) {
  // Upright lines from (36, -73), turned ones from (96, -50), both 26 apart,
  // with the copy step (63, 0); 16 copies in each of 6 upright columns and
  // 15 in each of 6 turned ones.
  std::vector<Point> upright = Lattice(36, -73, 0, 4, 63, 0, 26);
  const std::vector<Point> uprightLeft = Lattice(36, -73, -1, -1, 63, 0, 26);
  upright.insert(upright.end(), uprightLeft.begin(), uprightLeft.end());
  std::vector<Point> turned = Lattice(96, -50, 0, 3, 63, 0, 26);
  // Columns to the left are drawn nearest first: x = 33, then -30.
  for (int i = -1; i >= -2; --i) {
    const std::vector<Point> column = Lattice(96, -50, i, i, 63, 0, 26);
    turned.insert(turned.end(), column.begin(), column.end());
  }
  ASSERT_EQ(upright.size(), 96u);
  ASSERT_EQ(turned.size(), 90u);

  const std::vector<TextCall> literal = PaintLiterally(TEXT("repeatandrotatecarriagereturn"), TEXT("0"));
  ASSERT_EQ(literal.size(), 186u);
  EXPECT_EQ(Point(literal[0].x, literal[0].y), Point(36, -73));
  EXPECT_EQ(Point(literal[96].x, literal[96].y), Point(96, -50));
  EXPECT_EQ(literal[96].escapement, 1800);
  EXPECT_EQ(Points(literal, 0), upright);
  EXPECT_EQ(Points(literal, 1800), turned);

  const std::vector<TextCall> product = PaintThroughExports(u"repeatandrotatecarriagereturn", u"0");
  for (const TextCall &call : product) EXPECT_TRUE(call.escapement == 0 || call.escapement == 1800);
  ExpectCopiesOfLattice(Points(product, 0), upright, 0);
  ExpectCopiesOfLattice(Points(product, 1800), turned, 180);
  // The upright lines come first, then the turned ones.
  const auto firstTurned = std::find_if(product.begin(), product.end(),
                                        [](const TextCall &c) { return c.escapement == 1800; });
  EXPECT_TRUE(std::all_of(firstTurned, product.end(), [](const TextCall &c) { return c.escapement == 1800; }));
}

}  // namespace
