// GDI's smoothing rules for glyphs, and the one rasterisation routine of the
// glyph paths. The figures were measured under Wine 8: see
// tests/text_data/wine_glyph_metrics.h.
#include "text/glyphraster.h"

#include "text/freetype.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TAGS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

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

namespace {

struct ClippedSpans {
  FT_BBox clip;
  FT_SpanFunc spans;
  void *user;
  std::vector<FT_Span> kept;
};

void ClipSpans(int y, int count, const FT_Span *spans, void *user) {
  auto &to = *static_cast<ClippedSpans *>(user);
  if (y < to.clip.yMin || y >= to.clip.yMax) return;
  to.kept.clear();
  for (int i = 0; i < count; ++i) {
    const long from = std::max<long>(spans[i].x, to.clip.xMin);
    const long end = std::min<long>(long(spans[i].x) + spans[i].len, to.clip.xMax);
    if (from < end) to.kept.push_back(FT_Span{short(from), (unsigned short)(end - from), spans[i].coverage});
  }
  if (!to.kept.empty()) to.spans(y, int(to.kept.size()), to.kept.data(), to.user);
}

}  // namespace

void RasteriseOutline(FT_Outline &outline, bool aliased, const FT_BBox &clip, FT_SpanFunc spans, void *user) {
  // The clip held to the pixels the outline's points reach: FreeType walks
  // the whole clip in bands, each band decomposing the outline again, and a
  // run cache's clip is thousands of rows tall.
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const long right = std::min<long>((box.xMax + 63) >> 6, clip.xMax);
  const long bottom = std::max<long>(box.yMin >> 6, clip.yMin), top = std::min<long>((box.yMax + 63) >> 6, clip.yMax);
  // FreeType lays what a clip cuts off on the left into the clip's first
  // column, ink where the glyph has none: such an outline is rasterised a
  // column wider and cut on the way out.
  const bool cutLeft = (box.xMin >> 6) < clip.xMin;
  const long left = cutLeft ? clip.xMin - 1 : box.xMin >> 6;
  if (left >= right || bottom >= top) return;
  ClippedSpans cut{FT_BBox{clip.xMin, bottom, right, top}, spans, user, {}};
  if (cutLeft) {
    spans = ClipSpans;
    user = &cut;
  }
  if (!aliased) {
    FT_Raster_Params params{};
    params.source = &outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = spans;
    params.user = user;
    params.clip_box = FT_BBox{left, bottom, right, top};
    FT_Outline_Render(FreeTypeLibrary(), &outline, &params);
    return;
  }
  if (right - left > 0x7FFF) return;
  const long width = right - left, bandRows = std::max(1L, kBandBytes / ((width + 7) / 8));
  try {
    std::vector<unsigned char> bits;
    for (long from = bottom; from < top; from += bandRows)
      AliasedBand(outline, left, from, width, std::min(bandRows, top - from), spans, user, bits);
  } catch (const std::bad_alloc &) {
    // Short of memory the glyph is left undrawn.
  }
}

namespace {

// An aliased glyph is rendered whole up to this many pixels of its cell box.
constexpr long long kWholeAliasedPixels = 1LL << 22;

FT_BBox Intersection(const FT_BBox &a, const FT_BBox &b) {
  return FT_BBox{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
}

}  // namespace

void RasteriseGlyphOutline(FT_Outline &outline, bool aliased, const FT_BBox &clip, const FT_BBox &cell,
                           FT_SpanFunc spans, void *user) {
  const FT_BBox drawn = Intersection(clip, cell);
  const long long cellPixels = (long long)(cell.xMax - cell.xMin) * (cell.yMax - cell.yMin);
  if (!aliased || cellPixels > kWholeAliasedPixels || cell.xMin >= cell.xMax || cell.yMin >= cell.yMax) {
    RasteriseOutline(outline, aliased, drawn, spans, user);
    return;
  }
  if (drawn.xMin >= drawn.xMax || drawn.yMin >= drawn.yMax) return;
  try {
    ClippedSpans to{drawn, spans, user, {}};
    RasteriseOutline(outline, true, cell, ClipSpans, &to);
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
