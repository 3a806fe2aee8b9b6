// Glyph rasterising through FreeType's smooth rasteriser in direct mode. A
// run the run cache keeps is blended from its mask; any other is drawn
// glyph by glyph: coverage comes from the glyph cache where it can stand
// for a direct rendering, else arrives as spans already clipped to the
// target bounds; either way it is blended straight into the bitmap. Glyphs
// whose turned box misses the bounds are skipped before their outline is
// loaded, and the run stops once it has passed the bounds.
#include "glyphrender.h"

#include "coverageblend.h"
#include "glyphcache.h"
#include "glyphraster.h"
#include "runcache.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace standin {
namespace {

struct SpanTarget {
  Bitmap *bitmap;
  RECT bounds;
  uint32_t pixel;
  bool solid;  // a filled box: half coverage or more paints, as GDI's aliased fill
  bool aliased = false;
};

// One pixel of text: GDI's level and curve for this coverage over what is there.
inline uint32_t TextPixel(const Bitmap &bitmap, uint32_t under, uint32_t pixel, uint8_t coverage) {
  const uint8_t weight = TextCoverage(coverage, DarkerText(pixel, under));
  return weight == 255 ? StoredPixel(bitmap, pixel) : weight ? StoredPixel(bitmap, Blend(under, pixel, weight)) : under;
}

// FreeType rows count upward; device row r is raster row -r - 1.
void BlendSpans(int y, int count, const FT_Span *spans, void *user) {
  auto &target = *static_cast<SpanTarget *>(user);
  long row = -long(y) - 1;
  if (row < target.bounds.top || row >= target.bounds.bottom) return;
  uint32_t *line = target.bitmap->row(int(row));
  for (int i = 0; i < count; ++i) {
    long from = std::max<long>(spans[i].x, target.bounds.left);
    long to = std::min<long>(long(spans[i].x) + spans[i].len, target.bounds.right);
    if (target.solid) {
      if (spans[i].coverage < 128) continue;
      for (long x = from; x < to; ++x) line[x] = StoredPixel(*target.bitmap, target.pixel);
      continue;
    }
    for (long x = from; x < to; ++x) line[x] = TextPixel(*target.bitmap, line[x], target.pixel, spans[i].coverage);
  }
}

void RenderOutline(FT_Outline &outline, SpanTarget &target) {
  const FT_BBox clip{target.bounds.left, -target.bounds.bottom, target.bounds.right, -target.bounds.top};
  RasteriseOutline(outline, target.aliased, clip, BlendSpans, &target);
}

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
  return {font.face->bbox.xMin * scale - pad, font.face->bbox.yMax * scale + pad,
          font.face->bbox.xMax * scale + slant + pad, font.face->bbox.yMin * scale - pad};
}

FT_Matrix TurnOf(const RunPlacement &place) {
  return {FT_Fixed(std::lround(place.cosine * 65536.0)), FT_Fixed(std::lround(-place.sine * 65536.0)),
          FT_Fixed(std::lround(place.sine * 65536.0)), FT_Fixed(std::lround(place.cosine * 65536.0))};
}

// count coverage bytes blended into a row from x on, as BlendSpans blends.
void BlendRow(SpanTarget &target, uint32_t *line, long x, const uint8_t *coverage, size_t count) {
  Bitmap &bitmap = *target.bitmap;
  for (size_t i = 0; i < count; ++i) {
    uint32_t &at = line[x + long(i)];
    if (coverage[i] != 0) at = TextPixel(bitmap, at, target.pixel, coverage[i]);
  }
}

// The cached coverage, shifted to its place.
void BlendCachedCoverage(const GlyphCoverage &glyph, long shiftX, long shiftY, SpanTarget &target) {
  for (const CoverageRun &run : glyph.runs) {
    const long row = -(long(run.row) + shiftY) - 1;
    if (row < target.bounds.top || row >= target.bounds.bottom) continue;
    const long start = long(run.x) + shiftX;
    const long from = std::max<long>(start, target.bounds.left);
    const long to = std::min<long>(start + run.length, target.bounds.right);
    if (from >= to) continue;
    BlendRow(target, target.bitmap->row(int(row)), from, glyph.coverage.data() + run.offset + (from - start),
             size_t(to - from));
  }
}

// A whole run's mask with its reference point at (x, y): a 32-bit target
// takes every row in one call of the kernel.
void BlendRunMask(const RunMask &mask, long x, long y, SpanTarget &target) {
  const RECT &bounds = target.bounds;
  const long top = y + mask.top, left = x + mask.left;
  const long firstRow = std::max(0L, bounds.top - top), lastRow = std::min(mask.height, bounds.bottom - top);
  if (firstRow >= lastRow) return;
  Bitmap &bitmap = *target.bitmap;
  if (bitmap.bitsPerPixel == 1) {
    for (long r = firstRow; r < lastRow; ++r) {
      const long from = std::max<long>(left + mask.rowFrom[size_t(r)], bounds.left);
      const long to = std::min<long>(left + mask.rowTo[size_t(r)], bounds.right);
      if (from < to)
        BlendRow(target, bitmap.row(int(top + r)), from,
                 mask.coverage.data() + size_t(r) * size_t(mask.width) + size_t(from - left), size_t(to - from));
    }
    return;
  }
  TextRows rows;
  rows.firstLine = bitmap.row(int(top + firstRow));
  rows.lineStride = bitmap.bottomUp ? -ptrdiff_t(bitmap.width) : ptrdiff_t(bitmap.width);
  rows.left = left;
  const size_t first = size_t(firstRow) * size_t(mask.width);
  rows.darker = mask.darkerWeights.data() + first;
  rows.lighter = mask.lighterWeights.data() + first;
  rows.maskStride = size_t(mask.width);
  rows.from = mask.rowFrom.data() + firstRow;
  rows.to = mask.rowTo.data() + firstRow;
  rows.rows = lastRow - firstRow;
  rows.clipFrom = bounds.left - left;
  rows.clipTo = bounds.right - left;
  rows.pixel = target.pixel & 0xFFFFFF;
  BlendTextRows(rows);
}

void RenderGlyphAt(Font &font, WORD glyph, double originX, double originY, const FT_Matrix &turn,
                   SpanTarget &target) {
  const FT_Pos x = FT_Pos(std::lround(originX * 64.0)), y = FT_Pos(std::lround(-originY * 64.0));
  long shiftX = 0, shiftY = 0;
  if (const GlyphCoverage *cached = CachedCoverage(font, glyph, turn, x, y, shiftX, shiftY)) {
    BlendCachedCoverage(*cached, shiftX, shiftY, target);
    return;
  }
  if (LoadGlyphOutline(font, glyph) != 0) return;
  FT_Outline &outline = font.face->glyph->outline;
  FT_Matrix matrix = turn;
  FT_Outline_Transform(&outline, &matrix);
  FT_Outline_Translate(&outline, x, y);
  RenderOutline(outline, target);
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

void GlyphOrigin(const RunPlacement &p, double pen, int ascent, double &x, double &y) {
  auto down = [](double v) { return std::floor(std::round(v * 64.0) / 64.0); };  // from 26.6
  x = p.x + down(ascent * p.sine) + std::trunc(pen * p.cosine);
  y = p.y + down(ascent * p.cosine) + std::trunc(-pen * p.sine);
}

RunPlacement PlacementOf(const Font &font, int x, int y) {
  RunPlacement place;
  place.x = x;
  place.y = y;
  place.cosine = font.escapementCosine;
  place.sine = font.escapementSine;
  return place;
}

void RenderGlyphRun(Font &font, Bitmap &bitmap, const RECT &bounds, const RunPlacement &place,
                    const WORD *glyphs, UINT count, const INT *dx, uint32_t pixel) {
  SpanTarget target{&bitmap, bounds, pixel, false, font.aliased};
  if (const RunMask *mask = CachedRun(font, place, glyphs, count, dx)) {
    BlendRunMask(*mask, place.x, place.y, target);
    return;
  }
  const FT_Matrix turn = TurnOf(place);
  Box glyphBox = GlyphBoxOf(font);
  double furthest = FurthestAlong(place, bounds);
  double pen = 0.0;
  bool forwardOnly = true;  // a backward step would bring the pen back into view
  for (UINT i = 0; i < count; ++i) {
    if (forwardOnly && pen + glyphBox.left > furthest) break;
    Box frame{pen + glyphBox.left, font.ascent - glyphBox.top, pen + glyphBox.right, font.ascent - glyphBox.bottom};
    if (!Misses(place, frame, bounds)) {
      double originX, originY;
      GlyphOrigin(place, pen, font.ascent, originX, originY);
      RenderGlyphAt(font, glyphs[i], originX, originY, turn, target);
    }
    int advance = dx ? dx[i] : DrawnAdvance(font, glyphs[i]);
    forwardOnly = forwardOnly && advance >= 0;
    pen += advance;
  }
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
  SpanTarget target{&bitmap, bounds, pixel, true};
  RenderOutline(outline, target);
}

}  // namespace standin
