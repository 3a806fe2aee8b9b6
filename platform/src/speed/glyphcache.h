// Rendered glyph coverage kept per process, as a platform's glyph cache
// keeps it: for one face at one em, style, turn and sub-pixel phase, the
// coverage of one glyph, to be shifted by the whole pixels of its
// origin. A text drawn many times is then rasterised once per glyph and
// phase.
#pragma once

#include "text/font.h"

#include <cstdint>
#include <cstddef>

namespace standin {

// A glyph's coverage as runs of touching pixels in raster rows (FreeType's
// rows, counting upward), each with its weights.
struct CoverageRun {
  int16_t row;
  int16_t x;
  uint16_t length;
  uint32_t offset;  // of the run's first byte in coverage
};

// Items laid end to end in memory that the cache owns.
template <class T>
struct Items {
  const T *first = nullptr;
  size_t count = 0;
  const T *begin() const { return first; }
  const T *end() const { return first + count; }
  const T *data() const { return first; }
  size_t size() const { return count; }
};

struct GlyphCoverage {
  Items<CoverageRun> runs;
  // The blend's weights of the runs' coverage, for text darker than what
  // lies under it at the runs' offsets, then for text lighter from lighter
  // on: what the text kernel reads, and all the blend needs.
  Items<uint8_t> weights;
  size_t lighter = 0;
  // The runs' extent: rows from lowRow to highRow, columns from left up to
  // right; a glyph wholly in view is blended without clipping each run.
  int lowRow = 0, highRow = -1, left = 0, right = 0;
};

// Under FontLock. The coverage of the glyph turned by the matrix with its
// origin at (x, y) (26.6, FreeType's axes): add shiftX to each x and shiftY
// to each row. Null where the cache cannot stand for a direct rendering
// (too large an em, or an outline across an axis), so that the caller
// renders it clipped instead. The answer stays valid until the next call.
const GlyphCoverage *CachedCoverage(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y,
                                    long &shiftX, long &shiftY);

}  // namespace standin
