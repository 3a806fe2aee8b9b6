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

bool Bitmap::Defer(int left, int top, int right, int bottom, uint32_t pixel) {
  // Read once: a host that breaks the threading rule may fill on two threads.
  const int n = deferred;
  if (!unwritten || packed || bitsPerPixel != 32 || n < 0 || n >= kMaxDeferred) return false;
  if (left < 0 || top < 0 || right > width || bottom > height || left >= right || top >= bottom) return false;
  fills_[n] = Fill{left, top, right, bottom, pixel};
  deferred = n + 1;
  return true;
}

// Band by band of rows that the same fills cross, each row in segments of
// the topmost fill over them, black where none is. Each fill is held to the
// bitmap again, so that fills raced in by two threads cannot write outside.
void Bitmap::Settle() {
  const int count = std::clamp(deferred, 0, kMaxDeferred);
  Fill fills[kMaxDeferred];
  for (int i = 0; i < count; ++i) {
    const Fill f = fills_[i];
    fills[i] = Fill{std::clamp(f.left, 0, width), std::clamp(f.top, 0, height), std::clamp(f.right, 0, width),
                    std::clamp(f.bottom, 0, height), f.pixel};
  }
  std::vector<int> ys{0, height};
  for (int i = 0; i < count; ++i) ys.insert(ys.end(), {fills[i].top, fills[i].bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  struct Segment {
    int left, right;
    uint32_t pixel;
  };
  std::vector<Segment> segments;
  std::vector<int> xs;
  for (size_t band = 0; band + 1 < ys.size(); ++band) {
    const int top = ys[band], bottom = ys[band + 1];
    xs.assign({0, width});
    for (int i = 0; i < count; ++i)
      if (fills[i].top <= top && fills[i].bottom >= bottom) xs.insert(xs.end(), {fills[i].left, fills[i].right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    segments.clear();
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
      uint32_t pixel = 0;
      for (int i = count - 1; i >= 0; --i) {
        const Fill &f = fills[i];
        if (f.top <= top && f.bottom >= bottom && f.left <= xs[k] && f.right >= xs[k + 1]) {
          pixel = f.pixel;
          break;
        }
      }
      if (!segments.empty() && segments.back().pixel == pixel)
        segments.back().right = xs[k + 1];
      else
        segments.push_back({xs[k], xs[k + 1], pixel});
    }
    // The band's first row by its segments, the others copied from it:
    // one call a row instead of one a segment, most of them a pixel or two.
    const uint32_t *first = store.data() + RowOffset(top);
    for (int y = top; y < bottom; ++y) {
      uint32_t *line = store.data() + RowOffset(y);
      if (y == top || segments.size() == 1) {
        for (const Segment &segment : segments)
          FillPixels(line + segment.left, size_t(segment.right - segment.left), segment.pixel);
      } else {
        std::memcpy(line, first, size_t(width) * sizeof(uint32_t));
      }
    }
  }
  unwritten = false;
  deferred = 0;
}

}  // namespace standin
