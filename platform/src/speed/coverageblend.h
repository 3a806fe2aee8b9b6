// Blending grayscale coverage into 32-bit pixels: the colour replaces the
// pixel by coverage / 255 in each channel, rounded to nearest; coverage 0
// leaves the pixel alone, and a touched pixel's top byte is cleared.
#pragma once

#include "gdi/blend.h"
#include "speed/glyphcache.h"

#include <cstddef>
#include <cstdint>

namespace standin {

// The kernels, for tests that hold each to the plain loop.
enum class BlendKernel { Scalar, Avx2 };
bool HasBlendKernel(BlendKernel kernel);

// Text over whatever lies under it: each pixel takes its weight from
// darker where the text is darker than the pixel (on the sum of the
// channels), else from lighter, and blends by it as Blend does (weight 0
// leaves the pixel, 255 takes the colour). The two tables must agree on
// which weights are 0 and which 255.
void BlendTextWith(BlendKernel kernel, uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count,
                   uint32_t pixel);

// The fastest of those kernels, for loops over many short runs; the pixel
// must already be 0x00RRGGBB.
using TextBlendFunction = void (*)(uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count,
                                   uint32_t pixel);
TextBlendFunction FastestTextBlend();

// Many rows of one mask in one call: row r's pixels are line(r)[left + c]
// for the mask's columns c from max(from[r], clipFrom) to min(to[r],
// clipTo), its weights darker and lighter at rowStart[r] + c. Rows
// padded to whole groups of eight take no scalar tail.
struct TextRows {
  uint32_t *firstLine = nullptr;  // the device row of mask row 0
  ptrdiff_t lineStride = 0;       // pixels from one device row to the next
  long left = 0;                  // device column of mask column 0
  const uint8_t *darker = nullptr, *lighter = nullptr;
  const int32_t *rowStart = nullptr;
  const uint16_t *from = nullptr, *to = nullptr;
  long rows = 0;
  long clipFrom = 0, clipTo = 0;
  uint32_t pixel = 0;  // 0x00RRGGBB
  // Optional: the mask already blended over one pixel value, laid out like
  // the weights. A group whose pixels all hold that value takes it as it
  // is, which is what blending would give them.
  const uint32_t *ready = nullptr;
  uint32_t readyUnder = 0;
};
void BlendTextRows(const TextRows &rows);

// A glyph's cached runs in one call: run k lies on device row
// -(row + shiftY) - 1 from column x + shiftX, its weights darker and lighter
// at its offset; what lies outside the clip is left alone. The clip must lie
// within the bitmap whose device row 0 is firstLine.
struct TextRuns {
  uint32_t *firstLine = nullptr;
  ptrdiff_t lineStride = 0;
  const CoverageRun *runs = nullptr;
  size_t count = 0;
  const uint8_t *darker = nullptr, *lighter = nullptr;
  long shiftX = 0, shiftY = 0;
  RECT clip{};
  bool clipped = true;  // false: every run lies in the clip (RunsInView)
  uint32_t pixel = 0;   // 0x00RRGGBB
};
void BlendTextRuns(const TextRuns &runs);

// Whether every run of the glyph, shifted, lies in the clip.
bool RunsInView(const GlyphCoverage &glyph, long shiftX, long shiftY, const RECT &clip);

}  // namespace standin
