// The drawing end of the glyph road: spans blended into a bitmap by GDI's
// levels and curves, clipped to the target's bounds.
#pragma once

#include "gdi/gdi_object.h"
#include "text/glyphraster.h"

namespace standin {

struct BlendSink {
  Bitmap *bitmap;
  RECT bounds;
  uint32_t pixel;  // the text colour, 0x00RRGGBB
  bool solid = false;  // a filled box: half coverage or more paints, as GDI's aliased fill
};

// One pixel of text: GDI's level and curve for this coverage over what is
// there; a pixel whose level is the faintest stays as it is.
inline uint32_t TextPixel(const Bitmap &bitmap, uint32_t under, uint32_t pixel, uint8_t coverage) {
  const uint8_t weight = TextCoverage(coverage, DarkerText(pixel, under));
  return weight == 255 ? StoredPixel(bitmap, pixel) : weight ? StoredPixel(bitmap, Blend(under, pixel, weight)) : under;
}

// FreeType's span callback for a BlendSink passed as user.
void BlendSpans(int y, int count, const FT_Span *spans, void *user);

// FreeType's clip box (whole pixels) of the sink's bounds.
FT_BBox ClipOf(const BlendSink &sink);

}  // namespace standin
