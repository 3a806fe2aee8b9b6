// Kept coverage blended into the target as the plain road's spans would
// blend it, clipped to the sink's bounds.
#pragma once

#include "speed/glyphcache.h"
#include "speed/runcache.h"
#include "text/glyphsink.h"

namespace standin {

// A glyph's cached coverage with its raster rows and columns shifted.
void BlendCachedCoverage(const GlyphCoverage &glyph, long shiftX, long shiftY, BlendSink &sink);

// Under FontLock. A run's mask with its reference point at (x, y).
void BlendRunMask(RunMask &mask, long x, long y, BlendSink &sink);

}  // namespace standin
