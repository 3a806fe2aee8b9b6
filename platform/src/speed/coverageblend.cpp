// The text blend eight pixels at a time where the processor has AVX2: each
// channel is round((d * (255 - c) + s * c) / 255), which is Blend's answer
// exactly, in 16-bit lanes; groups of untouched or fully covered pixels skip
// the arithmetic.
#include "speed/coverageblend.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define STANDIN_X86_KERNELS 1
#include <immintrin.h>
#endif

namespace standin {
namespace {

#ifdef STANDIN_X86_KERNELS
__attribute__((target("avx2"))) inline __m256i BlendLanes256(__m256i under, __m256i over, __m256i coverage) {
  const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128), by255 = _mm256_set1_epi16(257);
  __m256i sum =
      _mm256_add_epi16(_mm256_mullo_epi16(under, _mm256_sub_epi16(full, coverage)), _mm256_mullo_epi16(over, coverage));
  return _mm256_mulhi_epu16(_mm256_add_epi16(sum, half), by255);
}
#endif

BlendKernel Fastest() {
#ifdef STANDIN_X86_KERNELS
  return __builtin_cpu_supports("avx2") ? BlendKernel::Avx2 : BlendKernel::Scalar;
#else
  return BlendKernel::Scalar;
#endif
}

inline unsigned ChannelSum(uint32_t p) { return (p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF); }

void BlendTextScalar(uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count, uint32_t pixel) {
  const unsigned textSum = ChannelSum(pixel);
  for (size_t i = 0; i < count; ++i) {
    const unsigned w = textSum < ChannelSum(line[i]) ? darker[i] : lighter[i];
    if (w == 255)
      line[i] = pixel;
    else if (w != 0)
      line[i] = Blend(line[i], pixel, w);
  }
}

#ifdef STANDIN_X86_KERNELS
// Eight pixels at a time; the direction is chosen per pixel in the lanes,
// so no pass over the row decides it first. The last group of a row may be
// short: its lanes past the row are neither read nor written.
struct TextLanes {
  __m256i zero, top, colour, solid, channels, ones, textSum, spread, readyUnder;
};

__attribute__((target("avx2"))) inline TextLanes TextLanesOf(uint32_t pixel, uint32_t readyUnder = 0) {
  TextLanes k;
  k.readyUnder = _mm256_set1_epi32(int(readyUnder));
  k.zero = _mm256_setzero_si256();
  k.top = _mm256_set1_epi32(int(0xFF000000u));
  k.colour = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(pixel)), k.zero);
  k.solid = _mm256_set1_epi32(int(pixel));
  k.channels = _mm256_set1_epi32(0x00010101);
  k.ones = _mm256_set1_epi16(1);
  k.textSum = _mm256_set1_epi32(int(ChannelSum(pixel)));
  // Weight bytes 0-3 to the first half's pixels, 4-7 to the second's.
  k.spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                              4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
  return k;
}

__attribute__((target("avx2"))) inline __m256i TextGroup(const TextLanes &k, __m256i under, uint64_t dark,
                                                          uint64_t light) {
  const __m256i sums = _mm256_madd_epi16(_mm256_maddubs_epi16(under, k.channels), k.ones);
  const __m256i textDarker = _mm256_cmpgt_epi32(sums, k.textSum);
  const __m256i d = _mm256_shuffle_epi8(_mm256_broadcastq_epi64(_mm_cvtsi64_si128(int64_t(dark))), k.spread);
  const __m256i l = _mm256_shuffle_epi8(_mm256_broadcastq_epi64(_mm_cvtsi64_si128(int64_t(light))), k.spread);
  __m256i c = _mm256_blendv_epi8(l, d, textDarker);
  const __m256i touched = _mm256_andnot_si256(_mm256_cmpeq_epi8(c, k.zero), k.top);
  c = _mm256_or_si256(_mm256_andnot_si256(k.top, c), touched);
  const __m256i low = BlendLanes256(_mm256_unpacklo_epi8(under, k.zero), k.colour, _mm256_unpacklo_epi8(c, k.zero));
  const __m256i high = BlendLanes256(_mm256_unpackhi_epi8(under, k.zero), k.colour, _mm256_unpackhi_epi8(c, k.zero));
  return _mm256_packus_epi16(low, high);
}

// The 1 to 7 bytes at p in the low bytes, the others zero, without a call
// and without reading past them: two loads that may overlap.
inline uint64_t LoadShort(const uint8_t *p, size_t count) {
  if (count >= 4) {
    uint32_t low, high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + count - 4, 4);
    return low | uint64_t(high) << (8 * (count - 4));
  }
  return uint64_t(p[0]) | uint64_t(p[count / 2]) << (8 * (count / 2)) | uint64_t(p[count - 1]) << (8 * (count - 1));
}

// Whether every pixel of a group holds the value the ready pixels were
// blended over (never where there are none).
template <bool kReady>
__attribute__((target("avx2"))) inline bool OverReady(const TextLanes &k, __m256i under) {
  return kReady && _mm256_movemask_epi8(_mm256_cmpeq_epi32(under, k.readyUnder)) == -1;
}

template <bool kReady>
__attribute__((target("avx2"))) inline __attribute__((always_inline)) void BlendTextLine(
    const TextLanes &k, uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count,
    const uint32_t *ready) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    auto *at = reinterpret_cast<__m256i *>(line + i);
    // Over the ready values the group is the ready pixels, ink or not, and
    // the weights need not be read.
    if (OverReady<kReady>(k, _mm256_loadu_si256(at))) {
      _mm256_storeu_si256(at, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(ready + i)));
      continue;
    }
    uint64_t dark, light;
    std::memcpy(&dark, darker + i, 8);
    std::memcpy(&light, lighter + i, 8);
    if ((dark | light) == 0) continue;
    if ((dark & light) == ~uint64_t(0)) {
      _mm256_storeu_si256(at, k.solid);
      continue;
    }
    _mm256_storeu_si256(at, TextGroup(k, _mm256_loadu_si256(at), dark, light));
  }
  if (i == count) return;
  const size_t rest = count - i;
  const uint64_t dark = LoadShort(darker + i, rest), light = LoadShort(lighter + i, rest);
  if ((dark | light) == 0) return;
  const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(rest)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  auto *at = reinterpret_cast<int *>(line + i);
  // Lanes past the row read as the ready value's under, so that they
  // do not stop a short group from taking the ready pixels; they are not
  // written.
  const __m256i loaded = _mm256_maskload_epi32(at, lanes);
  const __m256i under = kReady ? _mm256_blendv_epi8(k.readyUnder, loaded, lanes) : loaded;
  const __m256i done = OverReady<kReady>(k, under)
                           ? _mm256_maskload_epi32(reinterpret_cast<const int *>(ready + i), lanes)
                           : TextGroup(k, under, dark, light);
  _mm256_maskstore_epi32(at, lanes, done);
}

__attribute__((target("avx2"))) void BlendTextAvx2(uint32_t *line, const uint8_t *darker, const uint8_t *lighter,
                                                   size_t count, uint32_t pixel) {
  BlendTextLine<false>(TextLanesOf(pixel), line, darker, lighter, count, nullptr);
}

#endif

TextBlendFunction TextFunctionOf(BlendKernel kernel) {
#ifdef STANDIN_X86_KERNELS
  if (kernel == BlendKernel::Avx2) return BlendTextAvx2;
#endif
  return BlendTextScalar;
}

// The rows' loop lives beside the kernel it calls, so that it is inlined
// into one loop for the whole mask.
template <class Row>
inline __attribute__((always_inline)) void EachTextRow(const TextRows &job, Row row) {
  constexpr long kAhead = 6;  // rows of a pattern's mask are far apart in the bitmap
  uint32_t *line = job.firstLine;
  for (long r = 0; r < job.rows; ++r, line += job.lineStride) {
    if (r + kAhead < job.rows)
      __builtin_prefetch(line + kAhead * job.lineStride + job.left + job.from[r + kAhead], 1);
    const long from = std::max<long>(job.from[r], job.clipFrom), to = std::min<long>(job.to[r], job.clipTo);
    if (from >= to) continue;
    const size_t at = size_t(job.rowStart[r] + from);
    row(line + job.left + from, job.darker + at, job.lighter + at, size_t(to - from), at);
  }
}

// A glyph's runs, clipped where they may leave it, with their rows
// addressed from one base.
template <bool kClipped, class Row>
inline __attribute__((always_inline)) void EachTextRunOf(const TextRuns &job, Row row) {
  const RECT &clip = job.clip;
  for (const CoverageRun *run = job.runs, *end = job.runs + job.count; run != end; ++run) {
    const long y = -(long(run->row) + job.shiftY) - 1, start = long(run->x) + job.shiftX;
    long from = start, to = start + run->length;
    if (kClipped) {
      if (y < clip.top || y >= clip.bottom) continue;
      from = std::max<long>(from, clip.left), to = std::min<long>(to, clip.right);
      if (from >= to) continue;
    }
    const size_t at = run->offset + size_t(from - start);
    row(job.firstLine + y * job.lineStride + from, job.darker + at, job.lighter + at, size_t(to - from));
  }
}

template <class Row>
inline __attribute__((always_inline)) void EachTextRun(const TextRuns &job, Row row) {
  if (job.clipped) return EachTextRunOf<true>(job, row);
  EachTextRunOf<false>(job, row);
}

}  // namespace

void BlendTextWith(BlendKernel kernel, uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count,
                   uint32_t pixel) {
  TextFunctionOf(kernel)(line, darker, lighter, count, pixel & 0xFFFFFF);
}

#ifdef STANDIN_X86_KERNELS
namespace {
// The lanes are set up once for the whole mask, and the row kernel is
// inlined into the rows' loop.
__attribute__((target("avx2"))) void BlendTextRowsAvx2(const TextRows &job) {
  const TextLanes k = TextLanesOf(job.pixel, job.readyUnder);
  const uint32_t *ready = job.ready;
  if (ready) {
    EachTextRow(job, [&k, ready](uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count,
                                 size_t at) __attribute__((target("avx2"))) {
      BlendTextLine<true>(k, line, darker, lighter, count, ready + at);
    });
    return;
  }
  EachTextRow(job, [&k](uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count, size_t)
                       __attribute__((target("avx2"))) {
    BlendTextLine<false>(k, line, darker, lighter, count, nullptr);
  });
}

__attribute__((target("avx2"))) void BlendTextRunsAvx2(const TextRuns &job) {
  const TextLanes k = TextLanesOf(job.pixel);
  EachTextRun(job, [&k](uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count)
                       __attribute__((target("avx2"))) {
    BlendTextLine<false>(k, line, darker, lighter, count, nullptr);
  });
}
}  // namespace
#endif

TextBlendFunction FastestTextBlend() {
  static const TextBlendFunction fastest = TextFunctionOf(Fastest());
  return fastest;
}

void BlendTextRows(const TextRows &job) {
#ifdef STANDIN_X86_KERNELS
  static const bool avx2 = Fastest() == BlendKernel::Avx2;
  if (avx2) return BlendTextRowsAvx2(job);
#endif
  const uint32_t pixel = job.pixel;
  EachTextRow(job, [pixel](uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count, size_t) {
    BlendTextScalar(line, darker, lighter, count, pixel);
  });
}

void BlendTextRuns(const TextRuns &job) {
#ifdef STANDIN_X86_KERNELS
  static const bool avx2 = Fastest() == BlendKernel::Avx2;
  if (avx2) return BlendTextRunsAvx2(job);
#endif
  const uint32_t pixel = job.pixel;
  EachTextRun(job, [pixel](uint32_t *line, const uint8_t *darker, const uint8_t *lighter, size_t count) {
    BlendTextScalar(line, darker, lighter, count, pixel);
  });
}

bool RunsInView(const GlyphCoverage &glyph, long shiftX, long shiftY, const RECT &clip) {
  return -(glyph.highRow + shiftY) - 1 >= clip.top && -(glyph.lowRow + shiftY) - 1 < clip.bottom &&
         glyph.left + shiftX >= clip.left && glyph.right + shiftX <= clip.right;
}

bool HasBlendKernel(BlendKernel kernel) { return kernel == BlendKernel::Scalar || Fastest() == BlendKernel::Avx2; }

}  // namespace standin
