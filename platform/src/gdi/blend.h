// How a colour is laid over a pixel by a weight from 0 to 255, the rule
// every text blend ends in.
#pragma once

#include <cstdint>

namespace standin {

// The colour replaces the pixel by weight / 255 in each channel, rounded to
// nearest; x / 255 for x up to 255 * 255 + 127, exactly (tried on every
// channel pair and weight), without a division.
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

}  // namespace standin
