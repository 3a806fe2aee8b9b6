// Kept coverage into the target: a glyph's cached coverage and a run's mask,
// by the text kernel of coverageblend.h on 32-bit targets (which picks each
// pixel's curve, and takes the kept blend where a group lies over its value),
// pixel by pixel by the plain rule on monochrome ones.
#include "speed/maskblend.h"

#include "speed/coverageblend.h"

#include <algorithm>

namespace standin {
namespace {

// count pixels of a row from x on blended by the blend's weights, as
// TextPixel blends by them (monochrome targets).
void BlendWeighedRow(BlendSink &sink, uint32_t *line, long x, const uint8_t *darker, const uint8_t *lighter,
                     size_t count) {
  Bitmap &bitmap = *sink.bitmap;
  for (size_t i = 0; i < count; ++i) {
    uint32_t &at = line[x + long(i)];
    const uint8_t weight = DarkerText(sink.pixel, at) ? darker[i] : lighter[i];
    if (weight) at = StoredPixel(bitmap, weight == 255 ? sink.pixel : Blend(at, sink.pixel, weight));
  }
}

}  // namespace

void BlendCachedCoverage(const GlyphCoverage &glyph, long shiftX, long shiftY, BlendSink &sink) {
  Bitmap &bitmap = *sink.bitmap;
  const RECT &clip = sink.bounds;
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  const uint8_t *const darker = glyph.weights.data(), *const lighter = darker + glyph.lighter;
  if (bitmap.bitsPerPixel != 1) {
    TextRuns job;
    job.firstLine = bitmap.row(0);
    job.lineStride = bitmap.bottomUp ? -ptrdiff_t(bitmap.width) : ptrdiff_t(bitmap.width);
    job.runs = glyph.runs.data();
    job.count = glyph.runs.size();
    job.darker = darker;
    job.lighter = lighter;
    job.shiftX = shiftX;
    job.shiftY = shiftY;
    job.clip = clip;
    job.clipped = !RunsInView(glyph, shiftX, shiftY, clip);
    job.pixel = sink.pixel & 0xFFFFFF;
    return BlendTextRuns(job);
  }
  for (const CoverageRun &run : glyph.runs) {
    const long row = -(long(run.row) + shiftY) - 1;
    if (row < clip.top || row >= clip.bottom) continue;
    const long start = long(run.x) + shiftX;
    const long from = std::max<long>(start, clip.left), to = std::min<long>(start + run.length, clip.right);
    if (from < to)
      BlendWeighedRow(sink, bitmap.row(int(row)), from, darker + run.offset + size_t(from - start),
                      lighter + run.offset + size_t(from - start), size_t(to - from));
  }
}

namespace {

// The pixel under the first covered column of the middle row in view, or
// of the first row with one: the page a pattern's copy lies on, if anything.
// False when no row has a column in view.
bool PixelUnder(const TextRows &rows, uint32_t &under) {
  auto at = [&rows, &under](long r) {
    const long from = std::max<long>(rows.from[r], rows.clipFrom);
    if (from >= std::min<long>(rows.to[r], rows.clipTo)) return false;
    under = rows.firstLine[r * rows.lineStride + rows.left + from];
    return true;
  };
  if (at(rows.rows / 2)) return true;
  for (long r = 0; r < rows.rows; ++r)
    if (at(r)) return true;
  return false;
}

// The shared pixels in view, as GDI blends each glyph in turn: read before
// the mask's blend and written after it.
template <class Visit>
void EachSharedInView(RunMask &mask, long left, long top, const BlendSink &sink, Visit visit) {
  const RECT &b = sink.bounds;
  Bitmap &bitmap = *sink.bitmap;
  uint32_t *const firstLine = bitmap.row(0);
  const ptrdiff_t stride = bitmap.bottomUp ? -ptrdiff_t(bitmap.width) : ptrdiff_t(bitmap.width);
  for (size_t k = 0; k < mask.shared.size(); ++k) {
    const RunMask::Shared &at = mask.shared[k];
    const long y = top + at.row, x = left + at.column;
    if (y >= b.top && y < b.bottom && x >= b.left && x < b.right) visit(mask.saved[k], firstLine[y * stride + x], at);
  }
}

void SaveShared(RunMask &mask, long left, long top, const BlendSink &sink) {
  EachSharedInView(mask, left, top, sink, [](uint32_t &saved, uint32_t &pixel, const RunMask::Shared &) { saved = pixel; });
}

// ready: the mask's kept blend, where this copy was blended over its pair;
// a shared pixel over its value is there already.
void BlendShared(RunMask &mask, long left, long top, const BlendSink &sink, const uint32_t *ready = nullptr) {
  EachSharedInView(mask, left, top, sink, [&](uint32_t &saved, uint32_t &pixel, const RunMask::Shared &at) {
    if (ready && saved == mask.ready.under) {
      pixel = ready[size_t(mask.rowStart[at.row] + at.column)];
      return;
    }
    uint32_t p = saved;
    for (uint32_t i = at.first; i < at.first + at.count; ++i) p = TextPixel(*sink.bitmap, p, sink.pixel, mask.sharedCoverage[i]);
    pixel = p;
  });
}

}  // namespace

void BlendRunMask(RunMask &mask, long x, long y, BlendSink &sink) {
  const RECT &bounds = sink.bounds;
  const long top = y + mask.top, left = x + mask.left;
  const long firstRow = std::max(0L, bounds.top - top), lastRow = std::min(mask.height, bounds.bottom - top);
  // A copy that the clip leaves none of costs nothing more, and does not
  // count as a blend over what lies beside it.
  if (firstRow >= lastRow || bounds.right <= left || bounds.left >= left + mask.width) return;
  Bitmap &bitmap = *sink.bitmap;
  SaveShared(mask, left, top, sink);
  const uint8_t *const darker = mask.weights.data(), *const lighter = darker + mask.band;
  if (bitmap.bitsPerPixel == 1) {
    for (long r = firstRow; r < lastRow; ++r) {
      const long from = std::max<long>(left + mask.rowFrom[size_t(r)], bounds.left);
      const long to = std::min<long>(left + mask.rowTo[size_t(r)], bounds.right);
      const size_t at = size_t(mask.rowStart[size_t(r)] + (from - left));
      if (from < to)
        BlendWeighedRow(sink, bitmap.row(int(top + r)), from, darker + at, lighter + at, size_t(to - from));
    }
    return BlendShared(mask, left, top, sink);
  }
  TextRows rows;
  rows.firstLine = bitmap.row(int(top + firstRow));
  rows.lineStride = bitmap.bottomUp ? -ptrdiff_t(bitmap.width) : ptrdiff_t(bitmap.width);
  rows.left = left;
  rows.darker = darker;
  rows.lighter = lighter;
  rows.rowStart = mask.rowStart.data() + firstRow;
  rows.from = mask.rowFrom.data() + firstRow;
  rows.to = mask.rowTo.data() + firstRow;
  rows.rows = lastRow - firstRow;
  rows.clipFrom = bounds.left - left;
  rows.clipTo = bounds.right - left;
  rows.pixel = sink.pixel & 0xFFFFFF;
  if (!PixelUnder(rows, rows.readyUnder)) return;  // the clip leaves none of its ink
  rows.ready = ReadyPixels(mask, rows.readyUnder, rows.pixel);
  BlendTextRows(rows);
  BlendShared(mask, left, top, sink, rows.ready);
}

}  // namespace standin
