// The drawing end of the glyph road: spans, a glyph's cached coverage or a
// run's mask blended into a bitmap by GDI's levels and curves, clipped to
// the target's bounds.
#pragma once

#include "speed/glyphcache.h"
#include "speed/runcache.h"

namespace standin {

struct BlendSink {
  Bitmap *bitmap;
  RECT bounds;
  uint32_t pixel;  // the text colour, 0x00RRGGBB
  bool solid = false;  // a filled box: half coverage or more paints, as GDI's aliased fill
};

// FreeType's span callback for a BlendSink passed as user.
void BlendSpans(int y, int count, const FT_Span *spans, void *user);

// FreeType's clip box (whole pixels) of the sink's bounds.
FT_BBox ClipOf(const BlendSink &sink);

// A glyph's cached coverage with its raster rows and columns shifted.
void BlendCachedCoverage(const GlyphCoverage &glyph, long shiftX, long shiftY, BlendSink &sink);

// Under FontLock. A run's mask with its reference point at (x, y).
void BlendRunMask(RunMask &mask, long x, long y, BlendSink &sink);

}  // namespace standin
