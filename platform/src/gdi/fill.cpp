// Area fills shared by Rectangle, PatBlt and BitBlt's pattern operations:
// clip, then one loop (the speed work may answer for the loop).
#include "gdi/fill.h"

#include "speed/seam.h"

#include <algorithm>

namespace standin {

// Intersects in 64 bits, so an area beyond int range is cut down, not wrapped. Where nothing
// overlaps, the crossed edges (columns 0 to 10 against bounds 20 to 30 give left 20, right 10)
// become an all-zero Area.
Area Clip(const Area &area, const RECT &bounds) {
  Area r{std::max<int64_t>(area.left, bounds.left), std::max<int64_t>(area.top, bounds.top),
         std::min<int64_t>(area.right, bounds.right), std::min<int64_t>(area.bottom, bounds.bottom)};
  return r.empty() ? Area{} : r;
}

// Equal formats keep the default Copy mode. sourceBackground matters only for colour to
// monochrome; the other direction takes both colours from the destination DC.
Conversion ConversionFor(bool sourceMono, const Bitmap &destination, const DeviceContext &destinationDc,
                         COLORREF sourceBackground) {
  Conversion conversion;
  bool destinationMono = destination.bitsPerPixel == 1;
  if (sourceMono && !destinationMono) {
    conversion.mode = Conversion::FromMono;
    conversion.black = PixelOf(destinationDc.textColor);
    conversion.white = PixelOf(destinationDc.bkColor);
  } else if (!sourceMono && destinationMono) {
    conversion.mode = Conversion::ToMono;
    conversion.background = PixelOf(sourceBackground);
  }
  return conversion;
}

void FillSolid(const DrawTarget &target, const Area &area, uint32_t pixel) {
  if (target.empty()) return;
  Area clipped = Clip(area, target.bounds);
  if (clipped.empty()) return;
  Bitmap &bitmap = *target.bitmap;
  // True means the fill is already done. This is asked before row(), which would first settle a
  // bitmap whose pixels are still unwritten.
  if (SpeedFillSolid(bitmap, clipped, pixel)) return;
  for (int64_t y = clipped.top; y < clipped.bottom; ++y) std::fill_n(bitmap.row(int(y)) + clipped.left, clipped.right - clipped.left, pixel);
}

void FillWithBrush(const DeviceContext &dc, const DrawTarget &target, const Area &area, const Brush &brush) {
  if (target.empty()) return;
  // Wine dithers a solid brush on a monochrome bitmap; the stand-in keeps the
  // nearer of black and white, as SetPixelV does.
  if (brush.solid) return FillSolid(target, area, NearestMonoPixel(*target.bitmap, PixelOf(brush.color)));
  Area clipped = Clip(area, target.bounds);
  // A period of zero would make Wrap divide by zero.
  if (clipped.empty() || brush.patternWidth <= 0 || brush.patternHeight <= 0) return;
  Conversion convert = ConversionFor(brush.patternMono, *target.bitmap, dc, dc.bkColor);
  if (SpeedFillPattern(target, clipped, brush, convert)) return;
  const size_t width = size_t(clipped.right - clipped.left);
  // Passes the bitmap's own coordinates, not offsets into the area, so clipping never shifts the
  // pattern and neighbouring fills join up.
  for (int64_t y = clipped.top; y < clipped.bottom; ++y)
    PatternRow(brush, y, clipped.left, convert, target.bitmap->row(int(y)) + clipped.left, width);
}

void PatternRow(const Brush &brush, int64_t y, int64_t x, const Conversion &convert, uint32_t *to, size_t count) {
  const int width = brush.patternWidth;
  const uint32_t *pattern = &brush.pattern[size_t(Wrap(y, brush.patternHeight)) * size_t(width)];
  // Wraps once, then steps: at width 8, x = -3 starts at column 5 and runs 5, 6, 7, 0.
  for (int px = Wrap(x, width); count > 0; --count, ++to) {
    *to = convert(pattern[px]);
    if (++px == width) px = 0;
  }
}

}  // namespace standin
