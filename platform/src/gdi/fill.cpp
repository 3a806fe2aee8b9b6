// Area fills shared by Rectangle, PatBlt and BitBlt's pattern operations.
#include "gdi/fill.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace standin {

namespace {

int Wrap(int64_t value, int period) {
  int64_t r = value % period;
  return int(r < 0 ? r + period : r);
}

// A short pattern is converted once into whole rows as wide as the area,
// which every row of the area then copies; never more rows than the area
// has, so the buffer is no larger than the area. False, having drawn
// nothing, when there is no memory for it.
constexpr int kMaxRowsAhead = 64;

bool FillWithPatternRows(const DrawTarget &target, const Area &area, const Brush &brush, const Conversion &convert) {
  const int width = brush.patternWidth, height = brush.patternHeight;
  if (height > kMaxRowsAhead || height > area.bottom - area.top) return false;
  const size_t span = size_t(area.right - area.left);
  const int startX = Wrap(area.left, width);
  std::vector<uint32_t> rows;
  try {
    rows.resize(size_t(height) * span);
  } catch (const std::bad_alloc &) {
    return false;
  }
  for (int r = 0; r < height; ++r) {
    const uint32_t *pattern = &brush.pattern[size_t(r) * size_t(width)];
    uint32_t *row = &rows[size_t(r) * span];
    int px = startX;
    for (size_t x = 0; x < span; ++x) {
      row[x] = convert(pattern[px]);
      if (++px == width) px = 0;
    }
  }
  for (int64_t y = area.top; y < area.bottom; ++y)
    std::memcpy(target.bitmap->row(int(y)) + area.left, &rows[size_t(Wrap(y, height)) * span], span * sizeof(uint32_t));
  return true;
}

// A fill about to write every pixel of the bitmap: no need to clear it first.
void MarkIfWhole(Bitmap &bitmap, const Area &clipped) {
  if (clipped.left == 0 && clipped.top == 0 && clipped.right == bitmap.width && clipped.bottom == bitmap.height)
    bitmap.MarkWhollyWritten();
}

}  // namespace

Area Clip(const Area &area, const RECT &bounds) {
  Area r{std::max<int64_t>(area.left, bounds.left), std::max<int64_t>(area.top, bounds.top),
         std::min<int64_t>(area.right, bounds.right), std::min<int64_t>(area.bottom, bounds.bottom)};
  return r.empty() ? Area{} : r;
}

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
  // Clipped to the bounds, which lie inside the bitmap: the sides fit an int.
  if (bitmap.Defer(int(clipped.left), int(clipped.top), int(clipped.right), int(clipped.bottom), pixel)) return;
  MarkIfWhole(bitmap, clipped);
  const size_t width = size_t(clipped.right - clipped.left);
  for (int64_t y = clipped.top; y < clipped.bottom; ++y) {
    uint32_t *row = bitmap.row(int(y)) + clipped.left;
    // An outline's sides are a pixel wide: no call per pixel.
    if (width <= 4)
      for (size_t x = 0; x < width; ++x) row[x] = pixel;
    else
      FillPixels(row, width, pixel);
  }
}

void FillWithBrush(const DeviceContext &dc, const DrawTarget &target, const Area &area, const Brush &brush) {
  if (target.empty()) return;
  // Wine dithers a solid brush on a monochrome bitmap; the stand-in keeps the
  // nearer of black and white, as SetPixelV does.
  if (brush.solid) return FillSolid(target, area, NearestMonoPixel(*target.bitmap, PixelOf(brush.color)));
  Area clipped = Clip(area, target.bounds);
  if (clipped.empty() || brush.patternWidth <= 0 || brush.patternHeight <= 0) return;
  MarkIfWhole(*target.bitmap, clipped);
  Conversion convert = ConversionFor(brush.patternMono, *target.bitmap, dc, dc.bkColor);
  int width = brush.patternWidth;
  if (FillWithPatternRows(target, clipped, brush, convert)) return;
  for (int64_t y = clipped.top; y < clipped.bottom; ++y) {
    const uint32_t *pattern = &brush.pattern[size_t(Wrap(y, brush.patternHeight)) * size_t(width)];
    uint32_t *row = target.bitmap->row(int(y));
    int px = Wrap(clipped.left, width);
    for (int64_t x = clipped.left; x < clipped.right; ++x) {
      row[x] = convert(pattern[px]);
      if (++px == width) px = 0;
    }
  }
}

}  // namespace standin
