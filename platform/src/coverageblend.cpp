// Four pixels at a time where SSE2 is there (every x86-64): each channel is
// round((d * (255 - c) + s * c) / 255), which is Blend's answer exactly, in
// 16-bit lanes; groups of four untouched or fully covered pixels skip the
// arithmetic.
#include "coverageblend.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace standin {
namespace {

inline void BlendOne(uint32_t &target, unsigned coverage, uint32_t pixel) {
  if (coverage == 255)
    target = pixel;
  else if (coverage != 0)
    target = Blend(target, pixel, coverage);
}

#ifdef __SSE2__
// Two pixels in 16-bit lanes.
inline __m128i BlendLanes(__m128i under, __m128i over, __m128i coverage) {
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  __m128i sum = _mm_add_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(full, coverage)), _mm_mullo_epi16(over, coverage));
  sum = _mm_add_epi16(sum, half);
  return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
}

size_t BlendGroups(uint32_t *line, const uint8_t *coverage, size_t count, uint32_t pixel) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_set1_epi32(int(0xFF000000u));
  const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int(pixel)), zero);
  const __m128i solid = _mm_set1_epi32(int(pixel));
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint32_t four;
    std::memcpy(&four, coverage + i, 4);
    if (four == 0) continue;
    auto *at = reinterpret_cast<__m128i *>(line + i);
    if (four == 0xFFFFFFFFu) {
      _mm_storeu_si128(at, solid);
      continue;
    }
    __m128i c = _mm_cvtsi32_si128(int(four));
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c);  // each coverage byte in its pixel's four lanes
    // The top byte of a touched pixel goes to the colour's, which is zero.
    const __m128i touched = _mm_andnot_si128(_mm_cmpeq_epi8(c, zero), top);
    c = _mm_or_si128(_mm_andnot_si128(top, c), touched);
    const __m128i under = _mm_loadu_si128(at);
    const __m128i low = BlendLanes(_mm_unpacklo_epi8(under, zero), colour, _mm_unpacklo_epi8(c, zero));
    const __m128i high = BlendLanes(_mm_unpackhi_epi8(under, zero), colour, _mm_unpackhi_epi8(c, zero));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
  return i;
}
#else
size_t BlendGroups(uint32_t *, const uint8_t *, size_t, uint32_t) { return 0; }
#endif

}  // namespace

void BlendCoverage(uint32_t *line, const uint8_t *coverage, size_t count, uint32_t pixel) {
  pixel &= 0xFFFFFF;
  for (size_t i = BlendGroups(line, coverage, count, pixel); i < count; ++i) BlendOne(line[i], coverage[i], pixel);
}

}  // namespace standin
