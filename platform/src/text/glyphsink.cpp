// Blending into the target, pixel by pixel, by GDI's rule for text.
#include "text/glyphsink.h"

#include <algorithm>

namespace standin {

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

}  // namespace standin
