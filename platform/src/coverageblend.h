// Blending grayscale coverage into 32-bit pixels: the colour replaces the
// pixel by coverage / 255 in each channel, rounded to nearest; coverage 0
// leaves the pixel alone, and a touched pixel's top byte is cleared.
#pragma once

#include <cstddef>
#include <cstdint>

namespace standin {

// x / 255 for x up to 255 * 255 + 127, exactly (tried on every channel
// pair and coverage), without a division.
inline unsigned DivideBy255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// The channel moved from d towards s by coverage / 255, rounded to nearest.
inline uint32_t BlendChannel(uint32_t d, uint32_t s, unsigned coverage) {
  return s >= d ? d + DivideBy255((s - d) * coverage + 127) : d - DivideBy255((d - s) * coverage + 127);
}

inline uint32_t Blend(uint32_t under, uint32_t over, unsigned coverage) {
  return BlendChannel(under & 0xFF, over & 0xFF, coverage) |
         BlendChannel(under >> 8 & 0xFF, over >> 8 & 0xFF, coverage) << 8 |
         BlendChannel(under >> 16 & 0xFF, over >> 16 & 0xFF, coverage) << 16;
}

// count pixels of a 32-bit row under as many coverage bytes.
void BlendCoverage(uint32_t *line, const uint8_t *coverage, size_t count, uint32_t pixel);

// The kernel BlendCoverage uses, for loops over many rows; the pixel must
// already be 0x00RRGGBB.
using BlendFunction = void (*)(uint32_t *line, const uint8_t *coverage, size_t count, uint32_t pixel);
BlendFunction FastestBlend();

// The same with a kernel named, for tests that hold each to the plain loop.
enum class BlendKernel { Scalar, Sse2, Avx2 };
bool HasBlendKernel(BlendKernel kernel);
void BlendCoverageWith(BlendKernel kernel, uint32_t *line, const uint8_t *coverage, size_t count, uint32_t pixel);

}  // namespace standin
