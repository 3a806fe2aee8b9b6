#include "speed/fastfill.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace standin {
namespace {

// A fill about to write every pixel of the bitmap: no need to clear it first.
void MarkIfWhole(Bitmap &bitmap, const Area &clipped) {
  if (clipped.left == 0 && clipped.top == 0 && clipped.right == bitmap.width && clipped.bottom == bitmap.height)
    bitmap.MarkWhollyWritten();
}

constexpr int kMaxRowsAhead = 64;

}  // namespace

// A short pattern is converted once into whole rows as wide as the area,
// which every row of the area then copies; never more rows than the area
// has, so the buffer is no larger than the area.
bool FillWithPatternRows(const DrawTarget &target, const Area &area, const Brush &brush, const Conversion &convert) {
  const int height = brush.patternHeight;
  if (height > kMaxRowsAhead || height > area.bottom - area.top) return false;
  const size_t span = size_t(area.right - area.left);
  std::vector<uint32_t> rows;
  try {
    rows.resize(size_t(height) * span);
  } catch (const std::bad_alloc &) {
    return false;
  }
  for (int r = 0; r < height; ++r) PatternRow(brush, r, area.left, convert, &rows[size_t(r) * span], span);
  MarkIfWhole(*target.bitmap, area);
  for (int64_t y = area.top; y < area.bottom; ++y)
    std::memcpy(target.bitmap->row(int(y)) + area.left, &rows[size_t(Wrap(y, height)) * span], span * sizeof(uint32_t));
  return true;
}

void FillRowsWide(Bitmap &bitmap, const Area &area, uint32_t pixel) {
  MarkIfWhole(bitmap, area);
  const size_t width = size_t(area.right - area.left);
  for (int64_t y = area.top; y < area.bottom; ++y) {
    uint32_t *row = bitmap.row(int(y)) + area.left;
    // An outline's sides are a pixel wide: no call per pixel.
    if (width <= 4)
      for (size_t x = 0; x < width; ++x) row[x] = pixel;
    else
      FillPixels(row, width, pixel);
  }
}

// A new bitmap's pixels are written black when first addressed, unless a
// fill of the whole bitmap came first (MarkWhollyWritten).
void Bitmap::Settle() {
  FillPixels(store.data(), store.size(), 0);
  unwritten = false;
}

}  // namespace standin
