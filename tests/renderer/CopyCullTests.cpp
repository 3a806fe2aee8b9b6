// The cull of tiled copies: a copy is left out exactly when its turned box
// cannot reach the page, so a long text at an angle draws the few copies that
// cross the page, and the picture is the one the whole lattice paints.
#include "TestRenderer.h"

#include "GeometryOperators.h"
#include "HostCanvas.h"
#include "renderer/TileGeometry.h"
#include "text/GlyphText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace tile_geometry;

namespace {

const RECT kPage{36, 10, 213, 260};
constexpr int kGap = 3;

double Radians(int degrees) { return degrees * 3.141592653589793 / 180.0; }

struct Point {
  double x, y;
};

// The corners of the box (W x H grown by `grow` on every side) turned by
// theta about the reference point p, as the text is drawn.
std::vector<Point> TurnedBox(const POINT &p, const SIZE &box, double grow, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  std::vector<Point> corners;
  for (const auto &uv : {std::pair<double, double>{-grow, -grow}, {box.cx + grow, -grow},
                         {box.cx + grow, box.cy + grow}, {-grow, box.cy + grow}})
    corners.push_back({p.x + uv.first * c + uv.second * s, p.y - uv.first * s + uv.second * c});
  return corners;
}

// Whether the polygon keeps anything inside the rectangle grown by `margin`:
// the polygon cut by each of the rectangle's four edges in turn.
bool Meets(std::vector<Point> polygon, const RECT &page, double margin) {
  const double bounds[4] = {page.left - margin, page.top - margin, page.right + margin, page.bottom + margin};
  for (int edge = 0; edge < 4 && !polygon.empty(); ++edge) {
    auto inside = [&](const Point &q) {
      switch (edge) {
      case 0: return q.x >= bounds[0];
      case 1: return q.y >= bounds[1];
      case 2: return q.x <= bounds[2];
      default: return q.y <= bounds[3];
      }
    };
    auto cut = [&](const Point &a, const Point &b) {
      const bool vertical = edge == 0 || edge == 2;
      const double limit = bounds[edge];
      const double t = vertical ? (limit - a.x) / (b.x - a.x) : (limit - a.y) / (b.y - a.y);
      return Point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    };
    std::vector<Point> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Point &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
      if (inside(b)) {
        if (!inside(a)) kept.push_back(cut(a, b));
        kept.push_back(b);
      } else if (inside(a)) {
        kept.push_back(cut(a, b));
      }
    }
    polygon = std::move(kept);
  }
  return !polygon.empty();
}

Lattice TiledLattice(const SIZE &box, int angle, const RECT &page) {
  const double theta = Radians(angle);
  const POINT line = LineStep(box, kGap, angle, theta);
  POINT start = TileOrigin(page, box, angle, theta);
  start.y = RaiseStart(start.y, page.top - box.cx, line.y);
  return {start, line, CopyStep(box, kGap, angle, theta)};
}

std::vector<POINT> Copies(const Lattice &lattice, const SIZE &box, const RECT &page, const CopyReach *reach) {
  std::vector<POINT> copies;
  ForEachCopy(lattice, box, page, reach, [&](LONG x, LONG y) { copies.push_back({x, y}); });
  return copies;
}

// Every copy of the whole lattice is kept when its box grown by a text
// height (the ink's allowance) meets the page, and left out when even the
// box grown by a text height and two pixels misses it by a pixel more.
TEST(CopyCull, KeepsExactlyTheCopiesThatCanReachThePage) {
  const SIZE boxes[] = {{60, 10}, {10, 60}, {900, 12}, {40, 40}};
  for (const SIZE &box : boxes) {
    for (int angle : {0, 30, 45, 89, 90, 135, 179, 180, -30, -91, -150, 200, 270}) {
      SCOPED_TRACE(testing::Message() << box.cx << "x" << box.cy << " at " << angle);
      const double theta = Radians(angle);
      const Lattice lattice = TiledLattice(box, angle, kPage);
      const CopyReach reach(box, theta, kPage);
      const std::vector<POINT> all = Copies(lattice, box, kPage, nullptr);
      const std::vector<POINT> kept = Copies(lattice, box, kPage, &reach);
      size_t k = 0;  // both runs visit in the same order
      for (const POINT &p : all) {
        const bool isKept = k < kept.size() && kept[k] == p;
        if (isKept) ++k;
        if (Meets(TurnedBox(p, box, box.cy, theta), kPage, 0)) {
          EXPECT_TRUE(isKept) << p;
        }
        if (!Meets(TurnedBox(p, box, box.cy + 2, theta), kPage, 1)) {
          EXPECT_FALSE(isKept) << p;
        }
      }
      EXPECT_EQ(k, kept.size()) << "the cull visited a copy outside the lattice";
    }
  }
}

// A text line W long at 30 degrees crosses the page once per line of the
// lattice (16 pixels apart for a 10-pixel text and a gap of 3), and each
// line meets the page with at most two copies once W is longer than the
// page is wide. The lines that can meet the page span 250 (page) + 102 (177
// pixels at tan 30) + 39 (the box grown by 12 on both sides, 34 / cos 30)
// pixels of height: 25 lines, 51 copies, whatever the length.
TEST(CopyCull, LongTextAtAnAngleKeepsTheCopiesAcrossThePage) {
  for (LONG width : {1000, 10000, 100000, 1000000, 100000000}) {
    SCOPED_TRACE(width);
    const SIZE box{width, 10};
    const Lattice lattice = TiledLattice(box, 30, kPage);
    const CopyReach reach(box, Radians(30), kPage);
    size_t copies = 0;
    ForEachCopy(lattice, box, kPage, &reach, [&](LONG, LONG) { ++copies; });
    EXPECT_GE(copies, 20u);
    EXPECT_LE(copies, 51u);
  }
}

// A renderer that draws every copy of the lattice, as the tiling is
// defined, with no cull.
class WholeLatticeRenderer : public TestRenderer {
public:
  using TestRenderer::TestRenderer;
  void DrawTextTiles(HDC dc, const WideString &text, const SIZE &box, const RECT &page, const SIZE &,
                     const POINT &start, const POINT &lineStep, const POINT &copyStep) override {
    ForEachCopy({start, lineStep, copyStep}, box, page, nullptr,
                [&](LONG x, LONG y) { drawn += DrawGlyphText(dc, x, y, text) ? 1 : 0; });
  }
  size_t drawn = 0;
};

std::vector<uint32_t> Picture(CopyPatternRenderer &renderer) {
  HostCanvas canvas(200, 250);
  renderer.Paint(canvas.dc());
  return std::vector<uint32_t>(canvas.bits(), canvas.bits() + 200 * 250);
}

// The culled paint and the whole lattice give the same pixels, in both
// tiled modes, for a text longer than the page at angles of every quadrant.
TEST(CopyCull, PicturesMatchTheWholeLattice) {
  WideString text;
  for (int i = 0; i < 12; ++i) text += TEXT("username jobname ");
  for (const WCHAR *repeat : {TEXT("repeat"), TEXT("repeatandrotatecarriagereturn")})
    for (const WCHAR *angle : {TEXT("30"), TEXT("150"), TEXT("-60"), TEXT("89"), TEXT("180"), TEXT("200")}) {
      SCOPED_TRACE(testing::Message() << repeat << " " << angle);
      const SettingsMap settings{{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("documentsize_y"), TEXT("2970")},
                                 {TEXT("text"), text},                   {TEXT("size"), TEXT("24")},
                                 {TEXT("repeat"), repeat},               {TEXT("angle"), angle},
                                 {TEXT("font"), TEXT("Liberation Sans")}};
      TestRenderer culled(settings);
      WholeLatticeRenderer whole(settings);
      const std::vector<uint32_t> expected = Picture(whole);
      EXPECT_GT(whole.drawn, 200u);  // the lattice is much larger than what shows
      const std::vector<uint32_t> picture = Picture(culled);
      const auto inked = std::count_if(picture.begin(), picture.end(), [](uint32_t pixel) {
        return pixel != 0xFAFAFA && pixel != 0xFEFEFE && pixel != 0x7F7F7F && pixel != 0x010101;
      });
      EXPECT_GT(inked, 2000) << "no text drawn";
      EXPECT_TRUE(picture == expected);
    }
}

}  // namespace
