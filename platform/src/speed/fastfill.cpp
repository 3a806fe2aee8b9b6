#include "speed/fastfill.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace standin {
namespace {

bool IsWhole(const Bitmap &bitmap, const Area &clipped) {
  return clipped.left == 0 && clipped.top == 0 && clipped.right == bitmap.width && clipped.bottom == bitmap.height;
}

// A fill about to write every pixel of the bitmap: no need to clear it first.
void MarkIfWhole(Bitmap &bitmap, const Area &clipped) {
  if (IsWhole(bitmap, clipped)) bitmap.MarkWhollyWritten();
}

// A solid fill of a bitmap not yet written is kept and written with it, row
// by row: a dialog's frame is a few fills over one another, and each row
// written by all of them while it is in the processor's cache costs less
// than a pass over the whole bitmap for each. A section's host reads them
// after GdiFlush, as GDI asks of it (dibformat.h).
bool KeepFill(Bitmap &bitmap, const Area &area, uint32_t pixel) {
  if (!bitmap.unwritten) return false;
  if (IsWhole(bitmap, area)) {
    bitmap.firstPixel = pixel;
    bitmap.keptFillCount = 0;
    return true;
  }
  // Read once: a host drawing into one bitmap from two threads may lose a
  // fill, never write past the list.
  const int count = bitmap.keptFillCount;
  if (count < 0 || count >= Bitmap::kKeptFills) return false;
  bitmap.keptFills[count] = Bitmap::KeptFill{int(area.left), int(area.top), int(area.right), int(area.bottom), pixel};
  bitmap.keptFillCount = count + 1;
  return true;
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
  if (KeepFill(bitmap, area, pixel)) return;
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

// A new bitmap's pixels are written when first addressed: black, or the
// colour of a fill of the whole of it, under the fills kept since in order.
// Each fill is held to the bitmap again as it is written: a host drawing
// into one bitmap from two threads may leave a fill half written.
void Bitmap::Settle() {
  unwritten = false;
  const int kept = std::clamp(keptFillCount, 0, kKeptFills);
  for (int y = 0; y < height; ++y) {
    uint32_t *line = row(y);
    FillPixels(line, size_t(width), firstPixel);
    for (int i = 0; i < kept; ++i) {
      const KeptFill &fill = keptFills[i];
      const int left = std::clamp(fill.left, 0, width), right = std::clamp(fill.right, left, width);
      if (y >= fill.top && y < fill.bottom) FillPixels(line + left, size_t(right - left), fill.pixel);
    }
  }
  keptFillCount = 0;
}

}  // namespace standin
