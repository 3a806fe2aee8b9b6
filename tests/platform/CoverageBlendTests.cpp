// The stand-in's coverage blending: every kernel the processor has gives the
// plain per-pixel answer, for every length, alignment and mix of untouched,
// partly and fully covered pixels, and leaves pixels past the run alone.
#include "coverageblend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace standin;

namespace {

uint32_t Expected(uint32_t under, uint32_t pixel, unsigned coverage) {
  if (coverage == 0) return under;
  return coverage == 255 ? pixel & 0xFFFFFF : Blend(under, pixel, coverage);
}

TEST(CoverageBlend, EveryKernelMatchesThePlainBlend) {
  std::mt19937 random(12345);
  const uint32_t colours[] = {0x000000, 0xFFFFFF, 0x00FF7F, 0xFF123456};
  for (BlendKernel kernel : {BlendKernel::Scalar, BlendKernel::Sse2, BlendKernel::Avx2}) {
    if (!HasBlendKernel(kernel)) continue;
    for (uint32_t colour : colours)
      for (size_t length = 0; length <= 40; ++length)
        for (int mix = 0; mix < 4; ++mix) {
          // Runs of zeros and of full coverage so that the skipping paths are taken too.
          std::vector<uint8_t> coverage(length);
          for (size_t i = 0; i < length; ++i) {
            const unsigned r = random() % 256, block = (i / 8) % 3;
            switch (mix) {
              case 0: coverage[i] = uint8_t(r); break;
              case 1: coverage[i] = uint8_t(r < 128 ? 0 : r); break;
              case 2: coverage[i] = uint8_t(r < 200 ? 255 : r); break;
              default: coverage[i] = uint8_t(block == 0 ? 0 : block == 1 ? 255 : r); break;
            }
          }
          std::vector<uint32_t> line(length + 2), want(length + 2);
          for (size_t i = 0; i < line.size(); ++i) line[i] = want[i] = random();
          for (size_t i = 0; i < length; ++i) want[i + 1] = Expected(line[i + 1], colour, coverage[i]);
          BlendCoverageWith(kernel, line.data() + 1, coverage.data(), length, colour);
          ASSERT_EQ(line, want) << "kernel " << int(kernel) << " colour " << std::hex << colour << std::dec
                                << " length " << length << " mix " << mix;
        }
  }
}

TEST(CoverageBlend, PlainBlendRoundsEachChannelToNearest) {
  for (unsigned d = 0; d < 256; d += 5)
    for (unsigned s = 0; s < 256; s += 3)
      for (unsigned c = 0; c < 256; ++c) {
        const long exact = long(d) * 255 + (long(s) - long(d)) * long(c);  // 255 times the ideal
        const long want = (exact + 127) / 255;
        ASSERT_EQ(long(BlendChannel(d, s, c)), want) << d << " " << s << " " << c;
      }
}

}  // namespace
