#include "speed/fastfill.h"

#include "speed/budget.h"
#include "text/freetype.h"

#include <algorithm>
#include <atomic>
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
    ForgetPattern(bitmap.store.data());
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

// An outline's sides are a pixel wide: no call per pixel.
void FillSpan(uint32_t *to, size_t width, uint32_t pixel) {
  if (width <= 4)
    for (size_t x = 0; x < width; ++x) to[x] = pixel;
  else
    FillPixels(to, width, pixel);
}

// A pattern fill of the whole of a bitmap not yet written is kept as its
// rows, and written where its pixels are first needed: straight into the
// destination of a copy from it (the cut-out look fills a page-sized bitmap
// with a dither only to copy it onto the canvas), else into the bitmap. One
// is kept, by the bitmap's pixel block, under FontLock, in the kept pixel
// blocks' share.
struct KeptPattern {
  const uint32_t *block = nullptr;
  std::vector<uint32_t> rows;  // the pattern's rows, as wide as the bitmap
  int period = 0;
};

KeptPattern &TheKeptPattern() {
  static auto *kept = new KeptPattern;  // outlives the static handle table, like FontLock
  return *kept;
}

// The kept block, read without the lock: every bitmap's first use and
// every block freed ask, and nearly all find another's or none.
std::atomic<const uint32_t *> keptBlock{nullptr};

bool MayHold(const void *block) { return block && keptBlock.load(std::memory_order_acquire) == block; }

void Drop(KeptPattern &kept) {
  GiveBack(kept.rows.size() * sizeof(uint32_t), Share::kKeptPixels);
  kept = KeptPattern{};
  keptBlock.store(nullptr, std::memory_order_release);
}

bool KeepPattern(Bitmap &bitmap, const Area &area, std::vector<uint32_t> &rows, int period) {
  if (!bitmap.unwritten || !IsWhole(bitmap, area)) return false;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  KeptPattern &kept = TheKeptPattern();
  if (kept.block && kept.block != bitmap.store.data()) return false;
  if (kept.block) Drop(kept);
  if (!TryReserve(rows.size() * sizeof(uint32_t), Share::kKeptPixels)) return false;
  kept.block = bitmap.store.data();
  kept.rows.swap(rows);
  kept.period = period;
  keptBlock.store(kept.block, std::memory_order_release);
  bitmap.keptFillCount = 0;
  return true;
}

// The kept rows of this block, taken out of the list.
std::vector<uint32_t> TakePattern(const uint32_t *block, int &period) {
  std::vector<uint32_t> rows;
  if (!MayHold(block)) return rows;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  KeptPattern &kept = TheKeptPattern();
  if (kept.block != block) return rows;
  period = kept.period;
  rows.swap(kept.rows);
  GiveBack(rows.size() * sizeof(uint32_t), Share::kKeptPixels);
  Drop(kept);
  return rows;
}

}  // namespace

void ForgetPattern(const void *block) {
  if (!MayHold(block)) return;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  if (TheKeptPattern().block == block) Drop(TheKeptPattern());
}

// Whole rows of the kept pattern into the destination; the source stays
// unwritten, with its pattern kept.
bool CopyKeptPattern(Bitmap &to, const Area &d, Bitmap &from, int64_t dx, int64_t dy) {
  if (&to == &from || !from.unwritten || from.keptFillCount != 0 || !MayHold(from.store.data())) return false;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  const KeptPattern &kept = TheKeptPattern();
  if (!kept.block || kept.block != from.store.data()) return false;
  const size_t span = kept.rows.size() / size_t(kept.period), width = size_t(d.right - d.left);
  if (span != size_t(from.width)) return false;
  // The copy writes every pixel of d: the kept fills need not first.
  if (to.unwritten) to.Settle(&d);
  for (int64_t y = d.top; y < d.bottom; ++y)
    std::memcpy(to.row(int(y)) + d.left, &kept.rows[size_t(Wrap(y - dy, kept.period)) * span + size_t(d.left - dx)],
                width * sizeof(uint32_t));
  return true;
}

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
  if (KeepPattern(*target.bitmap, area, rows, height)) return true;
  MarkIfWhole(*target.bitmap, area);
  for (int64_t y = area.top; y < area.bottom; ++y)
    std::memcpy(target.bitmap->row(int(y)) + area.left, &rows[size_t(Wrap(y, height)) * span], span * sizeof(uint32_t));
  return true;
}

void FillRowsWide(Bitmap &bitmap, const Area &area, uint32_t pixel) {
  if (KeepFill(bitmap, area, pixel)) return;
  const size_t width = size_t(area.right - area.left);
  for (int64_t y = area.top; y < area.bottom; ++y) FillSpan(bitmap.row(int(y)) + area.left, width, pixel);
}

namespace {

using KeptFill = Bitmap::KeptFill;

struct Piece {
  int left, right;
  uint32_t pixel;
};
constexpr int kMaxEdges = 2 * Bitmap::kKeptFills + 2;

// The kept fills over row y, one bit a fill by its place in the list.
unsigned FillsOver(const KeptFill *fills, int kept, int y) {
  unsigned over = 0;
  for (int i = 0; i < kept; ++i)
    if (y >= fills[i].top && y < fills[i].bottom) over |= 1u << i;
  return over;
}

// The first row after y where a fill starts or ends, or the bitmap does.
int BandEnd(const KeptFill *fills, int kept, int y, int height) {
  int end = height;
  for (int i = 0; i < kept; ++i) {
    if (fills[i].top > y) end = std::min(end, fills[i].top);
    else if (fills[i].bottom > y) end = std::min(end, fills[i].bottom);
  }
  return end;
}

// A row cut where a fill over it starts or ends; each piece takes the
// colour of the last fill over the whole of it, so that each pixel is
// written once. Pieces lie within 0 and width whatever the fills hold.
int CutRow(const KeptFill *fills, int kept, unsigned over, int width, uint32_t under, Piece *pieces) {
  int edges[kMaxEdges], count = 0;
  edges[count++] = 0;
  edges[count++] = width;
  for (int i = 0; i < kept; ++i)
    if (over >> i & 1) {
      edges[count++] = std::clamp(fills[i].left, 0, width);
      edges[count++] = std::clamp(fills[i].right, 0, width);
    }
  std::sort(edges, edges + count);
  int made = 0;
  for (int e = 0; e + 1 < count; ++e) {
    const int left = edges[e], right = edges[e + 1];
    if (left == right) continue;
    uint32_t pixel = under;
    for (int i = 0; i < kept; ++i)
      if (over >> i & 1 && fills[i].left <= left && right <= fills[i].right) pixel = fills[i].pixel;
    if (made && pieces[made - 1].pixel == pixel)
      pieces[made - 1].right = right;
    else
      pieces[made++] = Piece{left, right, pixel};
  }
  return made;
}

// The columns a band's rows leave to the caller: none, or the hole's.
struct Skip {
  int left, right;
};

void WritePieces(uint32_t *line, const Piece *pieces, int count, Skip skip) {
  for (int p = 0; p < count; ++p) {
    const int left = pieces[p].left, right = pieces[p].right;
    if (left < skip.left) FillSpan(line + left, size_t(std::min(right, skip.left) - left), pieces[p].pixel);
    if (right > skip.right) FillSpan(line + std::max(left, skip.right), size_t(right - std::max(left, skip.right)), pieces[p].pixel);
  }
}

// The band's first row into the rest of it, but for the skipped columns.
void CopyDown(Bitmap &bitmap, int y, int end, Skip skip) {
  const uint32_t *from = bitmap.row(y);
  const size_t width = size_t(bitmap.width), left = size_t(skip.left), right = size_t(skip.right);
  for (int r = y + 1; r < end; ++r) {
    uint32_t *to = bitmap.row(r);
    if (left == width) {
      std::memcpy(to, from, width * sizeof(uint32_t));
      continue;
    }
    if (left > 0) std::memcpy(to, from, left * sizeof(uint32_t));
    if (right < width) std::memcpy(to + right, from + right, (width - right) * sizeof(uint32_t));
  }
}

// The band's end and skip where the hole's rows start or end.
Skip CutByHole(const Area *hole, int width, int y, int &end) {
  if (!hole || hole->empty()) return Skip{width, width};
  const int top = int(std::clamp<int64_t>(hole->top, 0, end)), bottom = int(std::clamp<int64_t>(hole->bottom, 0, end));
  if (y < top) end = top;
  if (y < top || y >= bottom) return Skip{width, width};
  end = bottom;
  const int left = int(std::clamp<int64_t>(hole->left, 0, width));
  return Skip{left, int(std::clamp<int64_t>(hole->right, left, width))};
}

// The kept pattern, then the fills kept since, in order.
void WritePattern(Bitmap &bitmap, const std::vector<uint32_t> &pattern, int period, const KeptFill *fills, int kept) {
  const size_t span = pattern.size() / size_t(period), width = size_t(bitmap.width);
  for (int y = 0; y < bitmap.height; ++y) {
    uint32_t *line = bitmap.row(y);
    if (span == width) std::memcpy(line, &pattern[size_t(y % period) * span], width * sizeof(uint32_t));
    for (int i = 0; i < kept; ++i) {
      const int left = std::clamp(fills[i].left, 0, bitmap.width), right = std::clamp(fills[i].right, left, bitmap.width);
      if (y >= fills[i].top && y < fills[i].bottom) FillSpan(line + left, size_t(right - left), fills[i].pixel);
    }
  }
}

}  // namespace

// A new bitmap's pixels are written when first addressed: black, or the
// colour of a fill of the whole of it, under the fills kept since in order,
// each pixel once. The fills are copied first: a host drawing into one
// bitmap from two threads may lose a fill, never have one written outside
// the bitmap.
void Bitmap::Settle(const Area *hole) {
  unwritten = false;
  const int kept = std::clamp(keptFillCount, 0, kKeptFills);
  KeptFill fills[kKeptFills];
  std::copy_n(keptFills, kept, fills);
  keptFillCount = 0;
  int period = 0;
  const std::vector<uint32_t> pattern = TakePattern(store.data(), period);
  if (!pattern.empty()) return WritePattern(*this, pattern, period, fills, kept);
  // Rows between two fills' edges are alike: the first is cut and written,
  // the rest copied from it while it is in the processor's cache.
  Piece pieces[kMaxEdges];
  for (int y = 0; y < height;) {
    int end = BandEnd(fills, kept, y, height);
    const Skip skip = CutByHole(hole, width, y, end);
    WritePieces(row(y), pieces, CutRow(fills, kept, FillsOver(fills, kept, y), width, firstPixel, pieces), skip);
    CopyDown(*this, y, end, skip);
    y = end;
  }
}

}  // namespace standin
