// Blending into the target. A 32-bit target takes a run mask's rows in one
// call of the text kernel (coverageblend.h), which picks each pixel's curve;
// spans and cached coverage, short by nature, and monochrome targets go
// pixel by pixel through the same rule.
#include "text/glyphsink.h"

#include "speed/coverageblend.h"
#include "text/glyphraster.h"

#include <algorithm>

namespace standin {
namespace {

// One pixel of text: GDI's level and curve for this coverage over what is there.
inline uint32_t TextPixel(const Bitmap &bitmap, uint32_t under, uint32_t pixel, uint8_t coverage) {
  const uint8_t weight = TextCoverage(coverage, DarkerText(pixel, under));
  return weight == 255 ? StoredPixel(bitmap, pixel) : weight ? StoredPixel(bitmap, Blend(under, pixel, weight)) : under;
}

// count coverage bytes blended into a row from x on.
void BlendRow(BlendSink &sink, uint32_t *line, long x, const uint8_t *coverage, size_t count) {
  Bitmap &bitmap = *sink.bitmap;
  for (size_t i = 0; i < count; ++i) {
    uint32_t &at = line[x + long(i)];
    if (coverage[i] != 0) at = TextPixel(bitmap, at, sink.pixel, coverage[i]);
  }
}

}  // namespace

FT_BBox ClipOf(const BlendSink &sink) {
  return FT_BBox{sink.bounds.left, -sink.bounds.bottom, sink.bounds.right, -sink.bounds.top};
}

// FreeType rows count upward; device row r is raster row -r - 1.
void BlendSpans(int y, int count, const FT_Span *spans, void *user) {
  auto &sink = *static_cast<BlendSink *>(user);
  long row = -long(y) - 1;
  if (row < sink.bounds.top || row >= sink.bounds.bottom) return;
  uint32_t *line = sink.bitmap->row(int(row));
  for (int i = 0; i < count; ++i) {
    long from = std::max<long>(spans[i].x, sink.bounds.left);
    long to = std::min<long>(long(spans[i].x) + spans[i].len, sink.bounds.right);
    if (sink.solid) {
      if (spans[i].coverage < 128) continue;
      for (long x = from; x < to; ++x) line[x] = StoredPixel(*sink.bitmap, sink.pixel);
      continue;
    }
    for (long x = from; x < to; ++x) line[x] = TextPixel(*sink.bitmap, line[x], sink.pixel, spans[i].coverage);
  }
}

void BlendCachedCoverage(const GlyphCoverage &glyph, long shiftX, long shiftY, BlendSink &sink) {
  const bool mono = sink.bitmap->bitsPerPixel == 1;
  const TextBlendFunction blend = FastestTextBlend();
  const uint32_t pixel = sink.pixel & 0xFFFFFF;
  for (const CoverageRun &run : glyph.runs) {
    const long row = -(long(run.row) + shiftY) - 1;
    if (row < sink.bounds.top || row >= sink.bounds.bottom) continue;
    const long start = long(run.x) + shiftX;
    const long from = std::max<long>(start, sink.bounds.left);
    const long to = std::min<long>(start + run.length, sink.bounds.right);
    if (from >= to) continue;
    const size_t at = run.offset + size_t(from - start);
    uint32_t *line = sink.bitmap->row(int(row));
    if (mono)
      BlendRow(sink, line, from, glyph.coverage.data() + at, size_t(to - from));
    else
      blend(line + from, glyph.darkerWeights.data() + at, glyph.lighterWeights.data() + at, size_t(to - from), pixel);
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

}  // namespace

void BlendRunMask(RunMask &mask, long x, long y, BlendSink &sink) {
  const RECT &bounds = sink.bounds;
  const long top = y + mask.top, left = x + mask.left;
  const long firstRow = std::max(0L, bounds.top - top), lastRow = std::min(mask.height, bounds.bottom - top);
  // A copy that the clip leaves none of costs nothing more, and does not
  // count as a blend over what lies beside it.
  if (firstRow >= lastRow || bounds.right <= left || bounds.left >= left + mask.width) return;
  Bitmap &bitmap = *sink.bitmap;
  if (bitmap.bitsPerPixel == 1) {
    for (long r = firstRow; r < lastRow; ++r) {
      const long from = std::max<long>(left + mask.rowFrom[size_t(r)], bounds.left);
      const long to = std::min<long>(left + mask.rowTo[size_t(r)], bounds.right);
      if (from < to)
        BlendRow(sink, bitmap.row(int(top + r)), from,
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
  rows.pixel = sink.pixel & 0xFFFFFF;
  if (!PixelUnder(rows, rows.readyUnder)) return;  // the clip leaves none of its ink
  if (const uint32_t *ready = ReadyPixels(mask, rows.readyUnder, rows.pixel)) {
    rows.ready = ready + first;
    if (const uint32_t *other = OtherReadyPixels(mask, ready, rows.pixel, rows.readyUnder2)) rows.ready2 = other + first;
  }
  BlendTextRows(rows);
}

}  // namespace standin
