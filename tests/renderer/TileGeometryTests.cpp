// Placement as numbers: the worked examples with a 60 x 10 text box, a gap
// of 3 and the page (36, 10, 213, 260), and the bounds that keep absurd
// settings finite.
#include "renderer/TileGeometry.h"

#include "GeometryOperators.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using namespace tile_geometry;

namespace {

const RECT kPage{36, 10, 213, 260};
const SIZE kBox{60, 10};
constexpr int kGap = 3;

double Radians(int degrees) { return degrees * 3.141592653589793 / 180.0; }

std::vector<POINT> Copies(const Lattice &lattice, const SIZE &box, const RECT &page,
                          const CopyReach *reach = nullptr) {
  std::vector<POINT> copies;
  ForEachCopy(lattice, box, page, reach, [&](LONG x, LONG y) { copies.push_back({x, y}); });
  return copies;
}


struct AngleCase {
  int angle;
  POINT tileOrigin;
  POINT copyStep;
  POINT lineStep;
  LONG raisedY;
};

TEST(TileGeometry, WorkedExamplesByAngle) {
  const AngleCase cases[] = {
      {0, {36, 5}, {63, 0}, {0, 13}, -60},
      {30, {36, 20}, {55, -32}, {0, 16}, -60},
      {90, {203, 40}, {13, 0}, {0, 63}, -86},
      {-90, {212, -20}, {13, 0}, {0, 63}, -83},
      {180, {212, 15}, {63, 1}, {0, 13}, -50},
      {200, {0, 0}, {60, 22}, {0, 14}, -56},
      {-200, {0, 0}, {60, 22}, {0, 14}, -56},
  };
  for (const AngleCase &c : cases) {
    SCOPED_TRACE(c.angle);
    const double theta = Radians(c.angle);
    const POINT origin = TileOrigin(kPage, kBox, c.angle, theta);
    EXPECT_EQ(origin, c.tileOrigin);
    EXPECT_EQ(CopyStep(kBox, kGap, c.angle, theta), c.copyStep);
    EXPECT_EQ(LineStep(kBox, kGap, c.angle, theta), c.lineStep);
    EXPECT_EQ(RaiseStart(origin.y, kPage.top - kBox.cx, c.lineStep.y), c.raisedY);
  }
}

TEST(TileGeometry, RepeatTilesOneHundredEightySixCopies) {
  const Lattice lattice{{36, -60}, {0, 13}, {63, 0}};
  const std::vector<POINT> copies = Copies(lattice, kBox, kPage);
  ASSERT_EQ(copies.size(), 186u);
  EXPECT_EQ(copies.front(), (POINT{36, -60}));
  EXPECT_EQ(copies.back(), (POINT{-27, 330}));
  EXPECT_EQ(copies[31 * 4], (POINT{288, -60}));  // the fifth column, the last to the right
}

TEST(TileGeometry, AlternatingModeStarts) {
  const double theta = Radians(0);
  const POINT origin = TileOrigin(kPage, kBox, 0, theta);
  const LONG lineStep = LineStep(kBox, kGap, 0, theta).y;
  const POINT start{origin.x, RaiseStart(origin.y, kPage.top - kBox.cx, 2 * lineStep)};
  EXPECT_EQ(start, (POINT{36, -73}));
  EXPECT_EQ(TurnedLineStart(start, kBox, lineStep, theta), (POINT{96, -50}));
}

TEST(TileGeometry, TextOriginByPosition) {
  const struct {
    const WCHAR *position;
    int angle;
    POINT origin;
  } cases[] = {
      {TEXT("topleft"), 0, {36, 10}},       {TEXT("centertop"), 0, {94, 10}},
      {TEXT("topright"), 0, {153, 10}},     {TEXT("bottomleft"), 0, {36, 250}},
      {TEXT("centerbottom"), 0, {94, 250}}, {TEXT("bottomright"), 0, {153, 250}},
      {TEXT("topright"), 45, {153, 10}},    {TEXT(""), 0, {94, 130}},
      {TEXT("Center"), 0, {94, 130}},       {TEXT("middle"), 0, {94, 130}},
      {TEXT(""), 90, {119, 165}},           {TEXT(""), 180, {154, 140}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(TextOrigin(c.position, kPage, kBox, Radians(c.angle)), c.origin);
  }
}

TEST(TileGeometry, LineSpaceGapScalesPoints) {
  const RECT page{22, 10, 177, 230};  // 220 pixels for 11 whole inches
  const SIZE a4{827, 1169};
  EXPECT_EQ(LineSpaceGap(72, page, a4, 96), 20);
  EXPECT_EQ(LineSpaceGap(-72, page, a4, 96), -20);
  EXPECT_EQ(LineSpaceGap(0, page, a4, 96), 0);
  // Under an inch of paper there are no whole inches; the exact height serves.
  EXPECT_EQ(LineSpaceGap(72, page, SIZE{50, 50}, 96), 440);
  EXPECT_EQ(LineSpaceGap(72, page, a4, 0), 0);
  EXPECT_EQ(LineSpaceGap(INT_MAX, page, SIZE{1, 1}, 96), INT32_MAX);
}

// What the settings can do to the steps: every lattice stays finite.
TEST(TileGeometry, DegenerateStepsEnd) {
  const struct {
    const char *what;
    SIZE box;
    int gap;
    int angle;
  } cases[] = {
      {"gap cancels the width", kBox, -60, 0},  {"gap beyond the width", kBox, -1000, 30},
      {"gap cancels the height", kBox, -10, 0}, {"vertical, gap cancels", kBox, -70, 90},
      {"270 degrees", kBox, kGap, 270},         {"-270 degrees", kBox, kGap, -270},
      {"far beyond", kBox, kGap, 2147483630},   {"empty box", {0, 0}, 0, 0},
      {"huge box", {2000000000, 2000000000}, 0, 30}, {"huge gap", kBox, INT_MAX, 45},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const double theta = Radians(c.angle);
    const POINT copy = CopyStep(c.box, c.gap, c.angle, theta);
    const POINT line = LineStep(c.box, c.gap, c.angle, theta);
    POINT start = TileOrigin(kPage, c.box, c.angle, theta);
    start.y = RaiseStart(start.y, kPage.top - c.box.cx, line.y);
    const CopyReach reach(c.box, theta, kPage);
    size_t visited = 0;
    ForEachCopy({start, line, copy}, c.box, kPage, &reach, [&](LONG, LONG) { ++visited; });
    EXPECT_LT(visited, 200000u);
  }
}

// Steps that are not positive: a copy step that is not positive leaves one
// column, a line step that is not positive one copy per column. Counts of
// the whole lattice, worked by hand for the 60 x 10 box on kPage.
TEST(TileGeometry, NonPositiveStepsCollapseToAColumnOrACopy) {
  const struct {
    const char *what;
    int gap, angle;
    POINT start, copyStep, lineStep;
    size_t copies;
    POINT first, last;
  } cases[] = {
      // One column from (36, -95) down by 50 while y < 340: -95 .. 305.
      {"gap cancels the width", -60, 0, {36, -95}, {0, 0}, {0, 50}, 9, {36, -95}, {36, 305}},
      // One copy at y = 5 in columns x = 36, 86, .., 286 and -14.
      {"gap cancels the height", -10, 0, {36, 5}, {50, 0}, {0, 0}, 7, {36, 5}, {-14, 5}},
      // Both steps negative: the start alone.
      {"vertical, gap beyond the height", -70, 90, {203, 40}, {-60, 0}, {0, -10}, 1, {203, 40}, {203, 40}},
      // One column from (203, -60) down by 50: -60 .. 290.
      {"vertical, gap cancels the height", -10, 90, {203, -60}, {0, 0}, {0, 50}, 8, {203, -60}, {203, 290}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const double theta = Radians(c.angle);
    const POINT copy = CopyStep(kBox, c.gap, c.angle, theta);
    const POINT line = LineStep(kBox, c.gap, c.angle, theta);
    POINT start = TileOrigin(kPage, kBox, c.angle, theta);
    start.y = RaiseStart(start.y, kPage.top - kBox.cx, line.y);
    EXPECT_EQ(copy, c.copyStep);
    EXPECT_EQ(line, c.lineStep);
    EXPECT_EQ(start, c.start);
    const std::vector<POINT> copies = Copies({start, line, copy}, kBox, kPage);
    ASSERT_EQ(copies.size(), c.copies);
    EXPECT_EQ(copies.front(), c.first);
    EXPECT_EQ(copies.back(), c.last);
  }
}

TEST(TileGeometry, OddMultiplesOfNinetyStepLikeNinety) {
  for (int angle : {270, -270, 450, 990}) {
    const double theta = Radians(angle);
    EXPECT_EQ(CopyStep(kBox, kGap, angle, theta), (POINT{13, 0})) << angle;
    EXPECT_EQ(LineStep(kBox, kGap, angle, theta), (POINT{0, 63})) << angle;
  }
}

// The reach drops only copies whose box cannot meet the page: every copy of
// the full lattice that it drops lies wholly outside the page.
TEST(TileGeometry, ReachKeepsEveryCopyThatMeetsThePage) {
  for (int angle : {0, 30, 90, 135, 180, -45}) {
    SCOPED_TRACE(angle);
    const double theta = Radians(angle);
    const Lattice lattice{{36, -60}, LineStep(kBox, kGap, angle, theta), CopyStep(kBox, kGap, angle, theta)};
    const CopyReach reach(kBox, theta, kPage);
    const std::vector<POINT> all = Copies(lattice, kBox, kPage);
    const std::vector<POINT> kept = Copies(lattice, kBox, kPage, &reach);
    EXPECT_LT(kept.size(), all.size());
    const double c = std::cos(theta), s = std::sin(theta);
    for (const POINT &p : all) {
      const bool isKept = std::find(kept.begin(), kept.end(), p) != kept.end();
      if (isKept) continue;
      for (double u : {0.0, 60.0})
        for (double v : {0.0, 10.0}) {
          const double x = p.x + u * c + v * s, y = p.y - u * s + v * c;
          EXPECT_FALSE(x > kPage.left && x < kPage.right && y > kPage.top && y < kPage.bottom) << p;
        }
    }
  }
}

}  // namespace
