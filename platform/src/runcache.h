// Whole runs of glyphs kept as one coverage mask, as a platform keeps the
// strings it draws again and again. A run's reference point is a whole
// pixel, so the same glyphs in the same font and turn make the same picture
// wherever they are drawn: the tiled pattern rasterises its text once and
// then only blends it. The glyphs of a run combine as successive blends
// would (coverage over coverage).
#pragma once

#include "font.h"
#include "glyphoutline.h"

#include <cstdint>
#include <vector>

namespace standin {

struct RunMask {
  long left = 0, top = 0;  // of the mask's first pixel, from the reference point
  long width = 0, height = 0;
  std::vector<uint8_t> coverage;            // width * height, row by row
  // The blend's weights of that coverage, for text darker and lighter than
  // what lies under it, so that a row over one kind of pixel blends at once.
  std::vector<uint8_t> darkerWeights, lighterWeights;
  std::vector<uint16_t> rowFrom, rowTo;     // each row's covered columns
};

// Under FontLock. The run's mask, made on first use; null where a run is
// too long, too large or too far out to keep, so that the caller draws it
// glyph by glyph. The answer stays valid until the next call.
const RunMask *CachedRun(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx);

}  // namespace standin
