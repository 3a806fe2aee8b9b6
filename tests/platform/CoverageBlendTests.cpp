// The stand-in's text blending: every kernel the processor has gives the
// plain per-pixel answer, for every length, alignment and mix of untouched,
// partly and fully covered pixels, and leaves pixels past the run alone.
#include "speed/coverageblend.h"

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
  for (BlendKernel kernel : {BlendKernel::Scalar, BlendKernel::Avx2}) {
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

// A mask of a few rows and the bitmap rows it is blended into, two pixels
// in from their left edge: the kernel's call, and the plain rule's answer.
struct MaskRows {
  static constexpr long kWidth = 40, kStride = 48, kLine = kWidth + 4;
  long rows;
  const uint16_t *from, *to;
  std::vector<uint8_t> darker, lighter;
  std::vector<int32_t> rowStart = RowStarts();

  // Each row's columns one row after another, as a run mask lays them: a
  // row's start lies before its first column, and may be negative.
  std::vector<int32_t> RowStarts() const {
    std::vector<int32_t> starts(static_cast<size_t>(rows));
    int32_t band = 0;
    for (long r = 0; r < rows; ++r) {
      starts[size_t(r)] = band - from[r];
      band += std::max(0, to[r] - from[r]);
    }
    return starts;
  }

  TextRows Over(std::vector<uint32_t> &bitmap, long clipFrom, long clipTo, uint32_t pixel) const {
    TextRows job;
    job.firstLine = bitmap.data();
    job.lineStride = kLine;
    job.left = 2;
    job.darker = darker.data();
    job.lighter = lighter.data();
    job.rowStart = rowStart.data();
    job.from = from;
    job.to = to;
    job.rows = rows;
    job.clipFrom = clipFrom;
    job.clipTo = clipTo;
    job.pixel = pixel;
    return job;
  }
  std::vector<uint32_t> Expected(std::vector<uint32_t> bitmap, long clipFrom, long clipTo, uint32_t pixel) const {
    for (long r = 0; r < rows; ++r)
      for (long c = std::max<long>(from[r], clipFrom); c < std::min<long>(to[r], clipTo); ++c) {
        uint32_t &at = bitmap[size_t(r * kLine + 2 + c)];
        at = ExpectedText(at, pixel, darker[size_t(rowStart[size_t(r)] + c)], lighter[size_t(rowStart[size_t(r)] + c)]);
      }
    return bitmap;
  }
};

// A mask's rows blended in one call keep to each row's columns and to the
// clip, whatever the clip cuts off a group of eight.
TEST(CoverageBlend, TextRowsKeepToRowsAndClip) {
  constexpr long kRows = 5;
  const uint16_t from[kRows] = {0, 3, 8, 40, 5}, to[kRows] = {40, 19, 16, 0, 37};
  MaskRows mask{kRows, from, to, std::vector<uint8_t>(kRows * MaskRows::kStride), {}};
  mask.lighter.resize(mask.darker.size());
  for (size_t i = 0; i < mask.darker.size(); ++i) {
    mask.darker[i] = uint8_t(i % 7 == 0 ? 255 : i % 5 == 0 ? 0 : 60 + i % 100);
    mask.lighter[i] = uint8_t(mask.darker[i] == 0 || mask.darker[i] == 255 ? mask.darker[i] : 200);
  }
  for (long clipFrom : {0L, 2L, 9L})
    for (long clipTo : {40L, 31L, 13L}) {
      std::vector<uint32_t> bitmap(size_t(kRows * MaskRows::kLine), 0x00C0C0C0);
      const std::vector<uint32_t> want = mask.Expected(bitmap, clipFrom, clipTo, 0x102030);
      BlendTextRows(mask.Over(bitmap, clipFrom, clipTo, 0x102030));
      ASSERT_EQ(bitmap, want) << "clip " << clipFrom << " to " << clipTo;
    }
}

// A glyph's kept runs blended in one call keep to the clip at each edge,
// whether the glyph lies wholly in it, across one of its edges, exactly on
// them or outside, in top-down and bottom-up rows.
TEST(CoverageBlend, GlyphRunsKeepToTheClipAtEachEdge) {
  constexpr long kWidth = 24, kHeight = 14;
  // Raster rows count upward: row 3 is the glyph's top. Columns 0 to 12, rows 1 to 3.
  const CoverageRun runs[] = {{3, 0, 9, 0}, {2, 2, 5, 9}, {1, 1, 11, 14}};
  std::vector<uint8_t> weights(50);
  for (size_t i = 0; i < 25; ++i) {
    weights[i] = uint8_t(i % 6 == 0 ? 255 : i % 4 == 0 ? 0 : 30 + 9 * i);
    weights[25 + i] = uint8_t(weights[i] == 0 || weights[i] == 255 ? weights[i] : 250 - weights[i] / 2);
  }
  GlyphCoverage glyph;
  glyph.lowRow = 1, glyph.highRow = 3, glyph.left = 0, glyph.right = 12;
  const RECT clip{4, 2, 20, 10};
  constexpr uint32_t kText = 0x304050;
  // Where the glyph's top left lands: in view, touching the left and top,
  // touching the right and bottom, across each edge, and below the clip.
  const long places[][2] = {{6, 4}, {4, 2}, {8, 7}, {1, 4}, {3, 4}, {9, 4}, {16, 4}, {6, 1}, {6, 8}, {6, 11}};
  std::mt19937 random(99);
  for (bool bottomUp : {false, true})
    for (const auto &place : places) {
      std::vector<uint32_t> bitmap(size_t(kWidth * kHeight));
      for (uint32_t &p : bitmap) p = random() % 3 == 0 ? 0x00FFFFFF : uint32_t(random()) & 0x00FFFFFF;
      std::vector<uint32_t> want = bitmap;
      auto pixel = [&](std::vector<uint32_t> &b, long x, long y) -> uint32_t & {
        return b[size_t((bottomUp ? kHeight - 1 - y : y) * kWidth + x)];
      };
      for (const CoverageRun &run : runs) {
        const long y = place[1] + 3 - run.row;
        for (long i = 0; i < run.length; ++i) {
          const long x = place[0] + run.x + i;
          if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) continue;
          uint32_t &at = pixel(want, x, y);
          at = ExpectedText(at, kText, weights[run.offset + size_t(i)], weights[25 + run.offset + size_t(i)]);
        }
      }
      TextRuns job;
      job.runs = runs;
      job.count = 3;
      job.darker = weights.data();
      job.lighter = weights.data() + 25;
      job.shiftX = place[0];
      job.shiftY = -place[1] - 4;  // row 3 onto device row place[1]
      job.firstLine = &pixel(bitmap, 0, 0);
      job.lineStride = bottomUp ? -kWidth : kWidth;
      job.clip = clip;
      job.clipped = !RunsInView(glyph, job.shiftX, job.shiftY, clip);
      job.pixel = kText;
      BlendTextRuns(job);
      ASSERT_EQ(bitmap, want) << "at " << place[0] << ", " << place[1] << (bottomUp ? " bottom-up" : "");
    }
}

// With the mask blended ahead over one pixel value, a group whose pixels
// each hold that value takes the ready pixels,
// and any other group is blended: a pixel of another colour, or of the same
// colour with another top byte, anywhere in a group of eight or in a row's
// short last group. The background is the page, or a dither of the page and
// the pattern's colour.
TEST(CoverageBlend, ReadyPixelsServeOnlyGroupsOverTheirValues) {
  constexpr long kRows = 6;
  constexpr uint32_t kPage = 0x00FAFAFA, kDither = 0x00010101, kText = 0x203040;
  const uint16_t from[kRows] = {0, 3, 8, 1, 5, 0}, to[kRows] = {40, 19, 16, 29, 37, 13};
  MaskRows mask{kRows, from, to, std::vector<uint8_t>(kRows * MaskRows::kStride), {}};
  mask.lighter.resize(mask.darker.size());
  for (size_t i = 0; i < mask.darker.size(); ++i) {
    mask.darker[i] = uint8_t(i % 11 == 0 ? 255 : i % 3 == 0 ? 0 : 40 + i % 150);
    mask.lighter[i] = uint8_t(mask.darker[i] == 0 || mask.darker[i] == 255 ? mask.darker[i] : 220 - mask.darker[i] / 3);
  }
  // The ready pixels as the plain rule gives them over each value.
  auto readyOver = [&mask](uint32_t under) {
    std::vector<uint32_t> ready(mask.darker.size());
    for (size_t i = 0; i < ready.size(); ++i) ready[i] = ExpectedText(under, kText, mask.darker[i], mask.lighter[i]);
    return ready;
  };
  const std::vector<uint32_t> overPage = readyOver(kPage);
  const long odd[][2] = {{0, 4}, {1, 10}, {3, 27}, {4, 36}, {5, 12}};  // row, column of a pixel of neither value
  for (bool dithered : {false, true})
    for (long clipFrom : {0L, 2L, 9L})
      for (long clipTo : {40L, 31L, 13L})
        for (uint32_t other : {0x00000000u, 0xFFFAFAFAu, 0x00FAFAFBu, 0x01010101u}) {
          std::vector<uint32_t> bitmap(size_t(kRows * MaskRows::kLine), kPage);
          for (size_t i = 0; dithered && i < bitmap.size(); ++i)
            if ((i / MaskRows::kLine + i % MaskRows::kLine) % 2) bitmap[i] = kDither;
          for (const auto &at : odd) bitmap[size_t(at[0] * MaskRows::kLine + 2 + at[1])] = other;
          const std::vector<uint32_t> want = mask.Expected(bitmap, clipFrom, clipTo, kText);
          TextRows job = mask.Over(bitmap, clipFrom, clipTo, kText);
          job.ready = overPage.data();
          job.readyUnder = kPage;
          BlendTextRows(job);
          ASSERT_EQ(bitmap, want) << (dithered ? "dither" : "page") << ", clip " << clipFrom << " to " << clipTo
                                  << ", other " << std::hex << other;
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
