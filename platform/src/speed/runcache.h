// Whole runs of glyphs kept as one coverage mask, as a platform keeps the
// strings it draws again and again. A run's reference point is a whole
// pixel, so the same glyphs in the same font and turn make the same picture
// wherever they are drawn: the tiled pattern rasterises its text once and
// then only blends it. Where two glyphs of a run cover one pixel GDI blends
// each in turn, which no one coverage stands for: the mask leaves such
// pixels out and keeps their glyphs' coverage in order.
#pragma once

#include "text/font.h"
#include "text/glyphoutline.h"
#include "text/glyphraster.h"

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
  // The box of the outlines' points about the reference point (26.6,
  // FreeType's axes). FreeType's walk halves coordinates toward zero, so a
  // rendering moves by whole pixels unchanged only while no point changes
  // sign: the mask, made right of and below the origin, stands only for
  // runs drawn there.
  FT_BBox reach{0, 0, 0, 0};
  struct Layer {
    uint32_t at;  // row * width + column
    uint8_t coverage;
  };
  std::vector<Layer> layers;    // by pixel, each pixel's in glyph order
  std::vector<uint32_t> saved;  // a blend's pixels under them, one per pixel
  // The mask blended over one pixel value in one colour, laid out like the
  // coverage: a pattern's copies lie on a plain page, and each copy then
  // only copies what the first one computed. Two, for the page and for
  // what lies around it, where the copies along its edges start, or for
  // the two values of a dithered background, which a copy takes together.
  struct Ready {
    uint32_t under = 0, pixel = 0;
    std::vector<uint32_t> pixels;
  } ready[2];
  unsigned older = 0;                     // the one a new pair replaces
  uint32_t lastUnder = 0, lastPixel = 0;  // what the blends before found
  unsigned streak = 0;                    // blends in a row that found them
};

// One pixel of the layers: each glyph's coverage blended in turn over under,
// as the plain road blends it (32-bit pixels).
inline uint32_t LayeredPixel(uint32_t under, uint32_t pixel, const RunMask::Layer *first, const RunMask::Layer *end) {
  for (; first != end; ++first) {
    const uint8_t weight = TextCoverage(first->coverage, DarkerText(pixel, under));
    under = weight == 255 ? pixel : weight ? Blend(under, pixel, weight) : under;
  }
  return under;
}

// visit(k, at, first, end) for the k-th pixel of the layers, at its place
// in the mask, with its layers [first, end).
template <class Visit>
void EachLayeredPixel(const RunMask &mask, Visit visit) {
  const RunMask::Layer *layer = mask.layers.data(), *end = layer + mask.layers.size();
  for (size_t k = 0; layer != end; ++k) {
    const RunMask::Layer *last = layer;
    while (last != end && last->at == layer->at) ++last;
    visit(k, layer->at, layer, last);
    layer = last;
  }
}

// Under FontLock. The run's mask, made on first use; null where a run is
// too long, too large or too far out to keep, so that the caller draws it
// glyph by glyph. The answer stays valid until the next call.
RunMask *CachedRun(Font &font, const RunPlacement &place, const WORD *glyphs, UINT count, const INT *dx);

// Whether the mask stands for the run with its reference point at (x, y);
// one of no ink stands for any.
inline bool StandsFor(const RunMask &mask, long x, long y) {
  return mask.coverage.empty() || (mask.reach.xMin + FT_Pos(x) * 64 >= 0 && mask.reach.yMax - FT_Pos(y) * 64 < 0);
}

// Under FontLock. The mask blended over under in pixel (0x00RRGGBB), made
// when two blends in a row find the same pair, and made in place of one of
// two kept only when eight in a row find that one: a background that
// changes from copy to copy costs little. Null when it is not made or does
// not fit the cache's budget.
const uint32_t *ReadyPixels(RunMask &mask, uint32_t under, uint32_t pixel);

// The other kept blend in the same colour, beside the one ReadyPixels
// answered, for a background of two values; null where there is none.
const uint32_t *OtherReadyPixels(const RunMask &mask, const uint32_t *ready, uint32_t pixel, uint32_t &under);

}  // namespace standin
