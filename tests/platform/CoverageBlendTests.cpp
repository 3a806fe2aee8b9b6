// The stand-in's coverage blending: every kernel the processor has gives the
// plain per-pixel answer, for every length, alignment and mix of untouched,
// partly and fully covered pixels, and leaves pixels past the run alone.
#include "coverageblend.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Text over a row of mixed pixels: where the text is darker than a pixel
// (sum of channels) that pixel blends by the first weight, else by the second.
uint32_t ExpectedText(uint32_t under, uint32_t pixel, uint8_t darker, uint8_t lighter) {
  auto sum = [](uint32_t p) { return (p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF); };
  return Expected(under, pixel, sum(pixel & 0xFFFFFF) < sum(under) ? darker : lighter);
}

TEST(CoverageBlend, TextKernelsTakeEachPixelsCurve) {
  std::mt19937 random(777);
  const uint32_t colours[] = {0x000000, 0xFFFFFF, 0x808080, 0x00FF7F};
  // Under: black, white, the text's own colour and noise, so that both curves and ties are taken.
  for (BlendKernel kernel : {BlendKernel::Scalar, BlendKernel::Sse2, BlendKernel::Avx2}) {
    if (!HasBlendKernel(kernel)) continue;
    for (uint32_t colour : colours)
      for (size_t length = 0; length <= 27; ++length) {
        std::vector<uint8_t> darker(length), lighter(length);
        for (size_t i = 0; i < length; ++i) {
          const unsigned r = random() % 256;
          darker[i] = uint8_t(r < 40 ? 0 : r > 215 ? 255 : 1 + r % 200);
          lighter[i] = uint8_t(darker[i] == 0 || darker[i] == 255 ? darker[i] : 254 - darker[i] / 2);
        }
        std::vector<uint32_t> line(length + 2), want(length + 2);
        const uint32_t unders[] = {0x000000, 0xFFFFFF, colour, 0};
        for (size_t i = 0; i < line.size(); ++i) {
          const uint32_t u = unders[random() % 4];
          line[i] = want[i] = u ? u : uint32_t(random());
        }
        for (size_t i = 0; i < length; ++i) want[i + 1] = ExpectedText(line[i + 1], colour, darker[i], lighter[i]);
        BlendTextWith(kernel, line.data() + 1, darker.data(), lighter.data(), length, colour);
        ASSERT_EQ(line, want) << "kernel " << int(kernel) << " colour " << std::hex << colour << std::dec
                              << " length " << length;
      }
  }
}

// A mask's rows blended in one call keep to each row's columns and to the
// clip, whatever the clip cuts off a group of eight.
TEST(CoverageBlend, TextRowsKeepToRowsAndClip) {
  constexpr long kWidth = 40, kRows = 5, kStride = 48;
  std::vector<uint8_t> darker(kRows * kStride), lighter(kRows * kStride);
  for (size_t i = 0; i < darker.size(); ++i) {
    darker[i] = uint8_t(i % 7 == 0 ? 255 : i % 5 == 0 ? 0 : 60 + i % 100);
    lighter[i] = uint8_t(darker[i] == 0 || darker[i] == 255 ? darker[i] : 200);
  }
  const uint16_t from[kRows] = {0, 3, 8, 40, 5}, to[kRows] = {40, 19, 16, 0, 37};
  for (long clipFrom : {0L, 2L, 9L})
    for (long clipTo : {40L, 31L, 13L}) {
      std::vector<uint32_t> bitmap(size_t(kRows * (kWidth + 4)), 0x00C0C0C0), want = bitmap;
      for (long r = 0; r < kRows; ++r)
        for (long c = std::max<long>(from[r], clipFrom); c < std::min<long>(to[r], clipTo); ++c) {
          uint32_t &at = want[size_t(r * (kWidth + 4) + 2 + c)];
          at = ExpectedText(at, 0x102030, darker[size_t(r * kStride + c)], lighter[size_t(r * kStride + c)]);
        }
      TextRows rows;
      rows.firstLine = bitmap.data();
      rows.lineStride = kWidth + 4;
      rows.left = 2;
      rows.darker = darker.data();
      rows.lighter = lighter.data();
      rows.maskStride = kStride;
      rows.from = from;
      rows.to = to;
      rows.rows = kRows;
      rows.clipFrom = clipFrom;
      rows.clipTo = clipTo;
      rows.pixel = 0x102030;
      BlendTextRows(rows);
      ASSERT_EQ(bitmap, want) << "clip " << clipFrom << " to " << clipTo;
    }
}

// With the mask blended ahead over one pixel value, a group whose pixels all
// hold that value takes the ready pixels, and any other group is blended: a
// pixel of another colour, or of the same colour with another top byte,
// anywhere in a group of eight or in a row's short last group.
TEST(CoverageBlend, ReadyPixelsServeOnlyGroupsOverTheirValue) {
  constexpr long kWidth = 40, kRows = 6, kStride = 48, kLine = kWidth + 4;
  constexpr uint32_t kPage = 0x00FAFAFA, kText = 0x203040;
  std::vector<uint8_t> darker(kRows * kStride), lighter(kRows * kStride);
  for (size_t i = 0; i < darker.size(); ++i) {
    darker[i] = uint8_t(i % 11 == 0 ? 255 : i % 3 == 0 ? 0 : 40 + i % 150);
    lighter[i] = uint8_t(darker[i] == 0 || darker[i] == 255 ? darker[i] : 220 - darker[i] / 3);
  }
  // The ready pixels as the plain rule gives them over the page.
  std::vector<uint32_t> ready(darker.size(), kPage);
  for (size_t i = 0; i < ready.size(); ++i) ready[i] = ExpectedText(kPage, kText, darker[i], lighter[i]);
  const uint16_t from[kRows] = {0, 3, 8, 1, 5, 0}, to[kRows] = {40, 19, 16, 29, 37, 13};
  const long odd[][2] = {{0, 4}, {1, 10}, {3, 27}, {4, 36}, {5, 12}};  // row, column of a pixel off the page
  for (long clipFrom : {0L, 2L, 9L})
    for (long clipTo : {40L, 31L, 13L})
      for (uint32_t other : {0x00000000u, 0xFFFAFAFAu, 0x00FAFAFBu}) {
        std::vector<uint32_t> bitmap(size_t(kRows * kLine), kPage);
        for (const auto &at : odd) bitmap[size_t(at[0] * kLine + 2 + at[1])] = other;
        std::vector<uint32_t> want = bitmap;
        for (long r = 0; r < kRows; ++r)
          for (long c = std::max<long>(from[r], clipFrom); c < std::min<long>(to[r], clipTo); ++c) {
            uint32_t &at = want[size_t(r * kLine + 2 + c)];
            at = ExpectedText(at, kText, darker[size_t(r * kStride + c)], lighter[size_t(r * kStride + c)]);
          }
        TextRows rows;
        rows.firstLine = bitmap.data();
        rows.lineStride = kLine;
        rows.left = 2;
        rows.darker = darker.data();
        rows.lighter = lighter.data();
        rows.maskStride = kStride;
        rows.from = from;
        rows.to = to;
        rows.rows = kRows;
        rows.clipFrom = clipFrom;
        rows.clipTo = clipTo;
        rows.pixel = kText;
        rows.ready = ready.data();
        rows.readyUnder = kPage;
        BlendTextRows(rows);
        ASSERT_EQ(bitmap, want) << "clip " << clipFrom << " to " << clipTo << " other " << std::hex << other;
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
