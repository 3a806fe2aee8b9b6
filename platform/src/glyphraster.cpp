// GDI's smoothing rules for glyphs, and the one rasterisation routine of the
// glyph paths. The figures were measured under Wine 8: see
// tests/text_data/wine_glyph_metrics.h.
#include "glyphraster.h"

#include "font.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TAGS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define STANDIN_ROW_DIRECTION_SSE2 1
#endif

namespace standin {
namespace {

constexpr unsigned kGaspDoGray = 0x0002;

// The blend's weight of each of GDI's 17 levels, for text darker than the
// pixel under it and for text lighter than it: a gamma curve, so that dark
// text on light paper looks thinner than linear blending would make it.
constexpr uint8_t kDarkerWeights[17] = {0, 0, 15, 22, 30, 38, 47, 56, 66, 77, 88, 101, 115, 131, 151, 178, 255};
constexpr uint8_t kLighterWeights[17] = {0, 0, 104, 124, 140, 154, 167, 178, 189, 199, 208, 217, 225, 233, 240, 248, 255};

// Rows of an aliased rendering, at most this many bytes at once: the clip
// bounds the work, this bounds the memory.
constexpr long kBandBytes = 1L << 16;

void AliasedBand(FT_Outline &outline, long left, long bottom, long width, long rows, FT_SpanFunc spans,
                 void *user, std::vector<unsigned char> &bits) {
  const long pitch = (width + 7) / 8;
  bits.assign(size_t(pitch * rows), 0);
  FT_Bitmap bitmap{};
  bitmap.rows = unsigned(rows);
  bitmap.width = unsigned(width);
  bitmap.pitch = int(pitch);
  bitmap.buffer = bits.data();
  bitmap.num_grays = 2;
  bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
  // Whole pixels only, so that the picture depends on the phase alone.
  FT_Outline_Translate(&outline, -FT_Pos(left) * 64, -FT_Pos(bottom) * 64);
  FT_Outline_Get_Bitmap(FreeTypeLibrary(), &outline, &bitmap);
  FT_Outline_Translate(&outline, FT_Pos(left) * 64, FT_Pos(bottom) * 64);
  std::vector<FT_Span> row;
  for (long r = 0; r < rows; ++r) {
    const unsigned char *line = bits.data() + r * pitch;  // top row first
    row.clear();
    for (long x = 0; x < width;) {
      if (!(line[x >> 3] & (0x80 >> (x & 7)))) {
        ++x;
        continue;
      }
      long end = x;
      while (end < width && end - x < 0xFFFF && (line[end >> 3] & (0x80 >> (end & 7)))) ++end;
      row.push_back(FT_Span{short(left + x), (unsigned short)(end - x), 255});
      x = end;
    }
    if (!row.empty()) spans(int(bottom + rows - 1 - r), int(row.size()), row.data(), user);
  }
}

}  // namespace

bool GaspAliased(FT_Face face, int ppem) {
  FT_ULong length = 0;
  if (!FT_IS_SFNT(face) || FT_Load_Sfnt_Table(face, TTAG_gasp, 0, nullptr, &length) || length < 4) return false;
  std::vector<FT_Byte> table(length);
  if (FT_Load_Sfnt_Table(face, TTAG_gasp, 0, table.data(), &length)) return false;
  auto word = [&](size_t at) { return unsigned(table[at]) << 8 | table[at + 1]; };
  const size_t ranges = word(2);
  for (size_t i = 0; i < ranges && 4 + 4 * i + 4 <= length; ++i)
    if (unsigned(ppem) <= word(4 + 4 * i)) return !(word(6 + 4 * i) & kGaspDoGray);
  return false;
}

FT_Int32 GlyphLoadFlags(bool aliased) {
  return FT_LOAD_NO_BITMAP | (aliased ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
}

void RasteriseOutline(FT_Outline &outline, bool aliased, const FT_BBox &clip, FT_SpanFunc spans, void *user) {
  if (!aliased) {
    FT_Raster_Params params{};
    params.source = &outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = spans;
    params.user = user;
    params.clip_box = clip;
    FT_Outline_Render(FreeTypeLibrary(), &outline, &params);
    return;
  }
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const long left = std::max<long>(box.xMin >> 6, clip.xMin), right = std::min<long>((box.xMax + 63) >> 6, clip.xMax);
  const long bottom = std::max<long>(box.yMin >> 6, clip.yMin), top = std::min<long>((box.yMax + 63) >> 6, clip.yMax);
  if (left >= right || bottom >= top || right - left > 0x7FFF) return;
  const long width = right - left, bandRows = std::max(1L, kBandBytes / ((width + 7) / 8));
  try {
    std::vector<unsigned char> bits;
    for (long from = bottom; from < top; from += bandRows)
      AliasedBand(outline, left, from, width, std::min(bandRows, top - from), spans, user, bits);
  } catch (const std::bad_alloc &) {
    // Short of memory the glyph is left undrawn.
  }
}

const uint8_t *TextWeights(bool darker) {
  static const auto tables = [] {
    struct Tables {
      uint8_t weights[2][256];
    } t{};
    for (unsigned c = 0; c < 256; ++c) {
      const unsigned level = c ? (c - 1u) / 15u : 0u;
      t.weights[0][c] = kLighterWeights[level];
      t.weights[1][c] = kDarkerWeights[level];
    }
    return t;
  }();
  return tables.weights[darker ? 1 : 0];
}

}  // namespace standin

namespace standin {

#ifdef STANDIN_ROW_DIRECTION_SSE2
namespace {

// Whether every pixel that its coverage only partly covers passes: four at
// a time, the channels of max(pixel, text) equal the pixel's where the text
// is no lighter, those of min where it is no darker; fully covered and
// untouched pixels pass either way, and the top byte never decides. Ends at
// the first pixel that fails, which the branch predicts well.
template <bool kDarker>
bool EveryPartialPixel(const uint32_t *line, const uint8_t *coverage, size_t count, uint32_t text, size_t &done) {
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(char(0xFF));
  const __m128i top = _mm_set1_epi32(int(0xFF000000u));
  const __m128i textLow = _mm_set1_epi32(int(text & 0xFFFFFFu)), textHigh = _mm_or_si128(textLow, top);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint32_t four;
    std::memcpy(&four, coverage + i, 4);
    __m128i c = _mm_cvtsi32_si128(int(four));
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c);  // each coverage byte in its pixel's four lanes
    const __m128i bare = _mm_or_si128(_mm_cmpeq_epi8(c, zero), _mm_cmpeq_epi8(c, ones));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line + i));
    __m128i pass;
    if (kDarker) {
      const __m128i high = _mm_or_si128(under, top);
      pass = _mm_cmpeq_epi8(_mm_max_epu8(high, textLow), high);
    } else {
      const __m128i low = _mm_andnot_si128(top, under);
      pass = _mm_cmpeq_epi8(_mm_min_epu8(low, textHigh), low);
    }
    if (_mm_movemask_epi8(_mm_or_si128(bare, pass)) != 0xFFFF) return false;
  }
  done = i;
  return true;
}

}  // namespace
#endif

int RowDirection(const uint32_t *line, const uint8_t *coverage, size_t count, uint32_t text) {
  bool darker = true, lighter = true;
  size_t i = 0;
#ifdef STANDIN_ROW_DIRECTION_SSE2
  darker = EveryPartialPixel<true>(line, coverage, count, text, i);
  if (!darker) lighter = EveryPartialPixel<false>(line, coverage, count, text, i);
  if (!darker && !lighter) return 0;
#endif
  for (; i < count && (darker || lighter); ++i) {
    if (coverage[i] == 0 || coverage[i] == 255) continue;
    for (int shift = 0; shift < 24; shift += 8) {
      const unsigned u = line[i] >> shift & 0xFF, t = text >> shift & 0xFF;
      darker = darker && t <= u;
      lighter = lighter && t >= u;
    }
  }
  return darker ? 1 : lighter ? -1 : 0;
}

}  // namespace standin
