// Whole runs of glyphs kept as one coverage mask, as a platform keeps the
// strings it draws again and again. A run's reference point is a whole
// pixel, so the same glyphs in the same font and turn make the same picture
// wherever they are drawn: the tiled pattern rasterises its text once and
// then only blends it. Where two glyphs of a run cover one pixel GDI blends
// each in turn, which no one coverage stands for: the mask keeps such
// shared pixels apart, with their glyphs' coverage in order.
#pragma once

#include "text/font.h"
#include "text/glyphoutline.h"
#include "text/glyphraster.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace standin {

struct RunMask {
  long left = 0, top = 0;  // of the mask's first pixel, from the reference point
  long width = 0, height = 0;
  // Each row's covered columns, laid one row after another: a turned run's
  // band, a small part of its box. Row r's column c is at rowStart[r] + c.
  std::vector<uint16_t> rowFrom, rowTo;
  std::vector<int32_t> rowStart;
  size_t band = 0;  // pixels; 0: no ink
  // The blend's weights, for text darker (the first band) and lighter (the
  // second) than what lies under it, so that a row over one kind of pixel
  // blends at once.
  std::vector<uint8_t> weights;
  // The box of the outlines' points about the reference point (26.6,
  // FreeType's axes): the mask stands for a run drawn where the glyph road
  // keeps them in its far quadrant (glyphoutline.h).
  FT_BBox reach{0, 0, 0, 0};
  struct Shared {  // a pixel that two or more glyphs cover
    uint16_t row, column;
    uint32_t first;  // its glyphs' coverage in sharedCoverage, in glyph order
    uint32_t count;
  };
  std::vector<Shared> shared;
  std::vector<uint8_t> sharedCoverage;
  std::vector<uint32_t> saved;  // a blend's pixels under them, one per pixel
  // The mask blended over one pixel value in one colour, laid out like the
  // weights: a pattern's copies lie on a plain page, and each copy then
  // only copies what the first one computed.
  struct Ready {
    uint32_t under = 0, pixel = 0;
    std::unique_ptr<uint32_t[]> pixels;
  } ready;
  uint32_t lastUnder = 0, lastPixel = 0;  // what the blends before found
  unsigned streak = 0;                    // blends in a row that found them
};

// A shared pixel: each glyph's coverage blended in turn over under, as the
// plain road blends it (32-bit pixels).
inline uint32_t SharedPixel(const RunMask &mask, const RunMask::Shared &at, uint32_t under, uint32_t pixel) {
  for (uint32_t i = at.first; i < at.first + at.count; ++i) {
    const uint8_t weight = TextCoverage(mask.sharedCoverage[i], DarkerText(pixel, under));
    under = weight == 255 ? pixel : weight ? Blend(under, pixel, weight) : under;
  }
  return under;
}

// Under FontLock. The run's mask, made on first use (a run of a large box
// once drawn often enough); null where a run is too long, too large or too
// far out to keep, or not made yet, so that the caller draws it glyph by
// glyph. The answer stays valid until the next call.
RunMask *CachedRun(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx);

// Whether the mask stands for the run with its reference point at (x, y);
// one of no ink stands for any.
inline bool StandsFor(const RunMask &mask, long x, long y) {
  return !mask.band || StaysInFarQuadrant(mask.reach, x, -y);
}

// Under FontLock. The mask blended over under in pixel (0x00RRGGBB), made
// when two blends in a row find the same pair, and made again for another
// pair only when eight in a row find that one: a background that changes
// from copy to copy, or a few copies over the page's edge, cost little.
// Null when it is not made or does not fit the cache's budget.
const uint32_t *ReadyPixels(RunMask &mask, uint32_t under, uint32_t pixel);

}  // namespace standin
