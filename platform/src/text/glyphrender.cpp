// Drawing a run of glyphs, glyph by glyph down the glyph road straight into
// the bitmap (the speed work may answer for the whole run or for a glyph).
// Glyphs whose turned box misses the bounds are skipped before their
// outline is loaded, and the run stops once it has passed the bounds.
#include "text/glyphrender.h"

#include "speed/seam.h"
#include "text/glyphoutline.h"
#include "text/glyphraster.h"
#include "text/glyphsink.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace standin {
namespace {

struct Box {
  double left, top, right, bottom;
};

// The run's frame (u along the baseline, v down the cell) to device pixels.
void ToDevice(const RunPlacement &p, double u, double v, double &x, double &y) {
  x = p.x + u * p.cosine + v * p.sine;
  y = p.y - u * p.sine + v * p.cosine;
}

bool Misses(const RunPlacement &p, const Box &frame, const RECT &bounds) {
  double xs[4], ys[4];
  ToDevice(p, frame.left, frame.top, xs[0], ys[0]);
  ToDevice(p, frame.right, frame.top, xs[1], ys[1]);
  ToDevice(p, frame.left, frame.bottom, xs[2], ys[2]);
  ToDevice(p, frame.right, frame.bottom, xs[3], ys[3]);
  return *std::max_element(xs, xs + 4) < bounds.left || *std::min_element(xs, xs + 4) > bounds.right ||
         *std::max_element(ys, ys + 4) < bounds.top || *std::min_element(ys, ys + 4) > bounds.bottom;
}

// The bounds seen from the run's frame: how far along the baseline they reach.
double FurthestAlong(const RunPlacement &p, const RECT &bounds) {
  double best = -1e300;
  for (double x : {double(bounds.left), double(bounds.right)})
    for (double y : {double(bounds.top), double(bounds.bottom)})
      best = std::max(best, (x - p.x) * p.cosine - (y - p.y) * p.sine);
  return best;
}

// Every glyph of the font fits this box about its pen position, in pixels,
// y upward; synthesised bold and slant widen it.
Box GlyphBoxOf(const Font &font) {
  double scale = double(font.ppem) / font.face->units_per_EM;
  double pad = 2.0 + font.ppem / 16.0;
  double slant = font.syntheticItalic ? 0.25 * font.face->bbox.yMax * scale : 0.0;
  const Box upright{font.face->bbox.xMin * scale - pad, font.face->bbox.yMax * scale + pad,
                    font.face->bbox.xMax * scale + slant + pad, font.face->bbox.yMin * scale - pad};
  if (!font.vertical) return upright;
  const double down = font.ascent - font.ppem;  // the vertical cell's turn, as TurnForVerticalCell
  return {font.ascent - upright.top, upright.right + down, font.ascent - upright.bottom, upright.left + down};
}

void RenderGlyphAt(Font &font, WORD glyph, double originX, double originY, const FT_Matrix &turn, BlendSink &sink) {
  const FT_Pos x = FT_Pos(std::lround(originX * 64.0)), y = FT_Pos(std::lround(-originY * 64.0));
  if (SpeedDrawGlyph(font, glyph, turn, x, y, sink)) return;
  RasteriseGlyph(font, glyph, turn, x, y, ClipOf(sink), BlendSpans, &sink);
}

struct Point {
  double x, y;
};

// One Sutherland-Hodgman pass per side of the box.
std::vector<Point> ClipPolygon(std::vector<Point> polygon, const Box &box) {
  auto clipSide = [](const std::vector<Point> &in, auto inside, auto cross) {
    std::vector<Point> out;
    for (size_t i = 0; i < in.size(); ++i) {
      const Point &a = in[i], &b = in[(i + 1) % in.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    return out;
  };
  auto atX = [](double x) {
    return [x](const Point &a, const Point &b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto atY = [](double y) {
    return [y](const Point &a, const Point &b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  polygon = clipSide(polygon, [&](const Point &p) { return p.x >= box.left; }, atX(box.left));
  polygon = clipSide(polygon, [&](const Point &p) { return p.x <= box.right; }, atX(box.right));
  polygon = clipSide(polygon, [&](const Point &p) { return p.y >= box.top; }, atY(box.top));
  polygon = clipSide(polygon, [&](const Point &p) { return p.y <= box.bottom; }, atY(box.bottom));
  return polygon;
}

}  // namespace

void RenderGlyphRun(Font &font, Bitmap &bitmap, const RECT &bounds, const RunPlacement &place,
                    const WORD *glyphs, UINT count, const INT *dx, uint32_t pixel) {
  BlendSink sink{&bitmap, bounds, pixel};
  if (SpeedDrawRun(font, place, glyphs, count, dx, sink)) return;
  const FT_Matrix turn = TurnOf(place);
  const Box glyphBox = GlyphBoxOf(font);
  const double furthest = FurthestAlong(place, bounds);
  bool forwardOnly = true;  // a backward step would bring the pen back into view
  double previous = 0.0;
  WalkRun(font, glyphs, count, dx, [&](UINT i, double pen) {
    forwardOnly = forwardOnly && pen >= previous;
    previous = pen;
    if (forwardOnly && pen + glyphBox.left > furthest) return false;
    Box frame{pen + glyphBox.left, font.ascent - glyphBox.top, pen + glyphBox.right, font.ascent - glyphBox.bottom};
    if (!Misses(place, frame, bounds)) {
      double originX, originY;
      GlyphOrigin(place, pen, font.ascent, originX, originY);
      RenderGlyphAt(font, glyphs[i], originX, originY, turn, sink);
    }
    return true;
  });
}

void FillTurnedBox(Bitmap &bitmap, const RECT &bounds, const RunPlacement &place, long width, long height,
                   uint32_t pixel) {
  if (width <= 0 || height <= 0 || Misses(place, Box{0, 0, double(width), double(height)}, bounds)) return;
  std::vector<Point> polygon(4);
  const double corners[4][2] = {{0, 0}, {double(width), 0}, {double(width), double(height)}, {0, double(height)}};
  for (int i = 0; i < 4; ++i) ToDevice(place, corners[i][0], corners[i][1], polygon[i].x, polygon[i].y);
  // A cell as long as a LONG: cut to just outside the bounds, so that the
  // rasteriser only ever sees short edges.
  Box keep{bounds.left - 1.0, bounds.top - 1.0, bounds.right + 1.0, bounds.bottom + 1.0};
  polygon = ClipPolygon(std::move(polygon), keep);
  if (polygon.size() < 3) return;
  std::vector<FT_Vector> points;
  for (const Point &p : polygon) points.push_back({FT_Pos(std::lround(p.x * 64.0)), FT_Pos(std::lround(-p.y * 64.0))});
  std::vector<char> tags(points.size(), FT_CURVE_TAG_ON);
  short ends[1] = {short(points.size() - 1)};
  FT_Outline outline{1, short(points.size()), points.data(), tags.data(), ends, 0};
  BlendSink sink{&bitmap, bounds, pixel, true};
  RasteriseOutline(outline, false, ClipOf(sink), BlendSpans, &sink);
}

}  // namespace standin
