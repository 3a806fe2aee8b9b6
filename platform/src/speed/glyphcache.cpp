// The glyph coverage cache. FreeType's outline walk halves coordinates
// rounding toward zero, so a rendering is the same under a whole-pixel shift
// only while no coordinate changes sign. Each glyph is therefore rendered at
// a far point of the quadrant its outline lies in, and a placement whose
// outline crosses an axis is left to a direct rendering. Only fonts of a
// modest em are cached, and the cache starts again when it outgrows its
// budget, so memory stays bounded whatever sizes and texts the callers draw.
#include "speed/glyphcache.h"

#include "text/glyphoutline.h"
#include "text/glyphraster.h"

#include FT_OUTLINE_H

#include <functional>
#include <new>
#include <unordered_map>

namespace standin {
namespace {

constexpr int kMaxCachedPixels = 1024;     // em height
constexpr size_t kBudgetBytes = 8u << 20;  // all cached coverage and entries
// Where a quadrant's rendering is made: far enough that a glyph of a cached
// size keeps the sign of its quadrant, near enough for 16-bit runs.
constexpr long kFarPixels = 16384;
constexpr FT_Pos kMaxReach = FT_Pos(12000) * 64;  // of an outline from its origin

struct GlyphKey {
  FT_Face face;
  int ppem;
  bool bold, italic, vertical;
  WORD glyph;
  FT_Fixed xx, xy, yx, yy;
  int phaseX, phaseY;
  bool operator==(const GlyphKey &o) const {
    return face == o.face && ppem == o.ppem && bold == o.bold && italic == o.italic && vertical == o.vertical &&
           glyph == o.glyph &&
           xx == o.xx && xy == o.xy && yx == o.yx && yy == o.yy && phaseX == o.phaseX && phaseY == o.phaseY;
  }
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey &k) const {
    size_t h = std::hash<const void *>()(k.face);
    auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(uint64_t(k.ppem) << 32 | uint64_t(k.glyph) << 3 | uint64_t(k.vertical) << 2 | uint64_t(k.bold) << 1 |
        uint64_t(k.italic));
    mix(uint64_t(uint32_t(k.xx)) << 32 | uint32_t(k.xy));
    mix(uint64_t(uint32_t(k.yx)) << 32 | uint32_t(k.yy));
    mix(uint64_t(k.phaseX) << 8 | uint64_t(k.phaseY));
    return h;
  }
};

// One glyph at one phase: its outline's box about the phase origin, and a
// rendering per quadrant, made when first needed.
struct GlyphEntry {
  bool loaded = false;  // false: the glyph draws nothing
  bool cacheable = false;
  FT_BBox box{};
  bool rendered[4] = {};
  GlyphCoverage coverage[4];
};

struct Cache {
  std::unordered_map<GlyphKey, GlyphEntry, GlyphKeyHash> glyphs;
  size_t bytes = 0;
};

Cache &TheCache() {
  static auto *cache = new Cache;  // outlives the static handle table, like FontLock
  return *cache;
}

struct Collector {
  GlyphCoverage *out;
  long originX, originY;
  bool failed = false;  // no memory: nothing may unwind through FreeType
};

// Spans that touch in a row join one run.
void CollectSpans(int y, int count, const FT_Span *spans, void *user) {
  auto &collector = *static_cast<Collector *>(user);
  if (collector.failed) return;
  GlyphCoverage &out = *collector.out;
  const auto row = int16_t(y - collector.originY);
  try {
    for (int i = 0; i < count; ++i) {
      const auto x = int16_t(spans[i].x - collector.originX);
      CoverageRun *last = out.runs.empty() ? nullptr : &out.runs.back();
      if (last && last->row == row && last->x + last->length == x && last->length + spans[i].len <= UINT16_MAX)
        last->length = uint16_t(last->length + spans[i].len);
      else
        out.runs.push_back({row, x, spans[i].len, uint32_t(out.coverage.size())});
      out.coverage.insert(out.coverage.end(), spans[i].len, spans[i].coverage);
    }
  } catch (const std::bad_alloc &) {
    collector.failed = true;
  }
}

// The coverage of the glyph with its origin at the far point (whole pixels)
// plus the phase, relative to the far point; false when memory ran out.
bool RenderAt(Font &font, const GlyphKey &key, const GlyphEntry &entry, const FT_Matrix &turn, long farX,
              long farY, GlyphCoverage &coverage) {
  Collector collector{&coverage, farX, farY};
  // A clip box that holds the whole outline changes no coverage: the
  // entry's box, moved to the far point, with a pixel to spare.
  const FT_BBox &box = entry.box;
  const FT_BBox clip{farX + (box.xMin >> 6) - 1, farY + (box.yMin >> 6) - 1, farX + ((box.xMax + 63) >> 6) + 1,
                     farY + ((box.yMax + 63) >> 6) + 1};
  RasteriseGlyph(font, key.glyph, turn, FT_Pos(farX) * 64 + key.phaseX, FT_Pos(farY) * 64 + key.phaseY, clip,
                 CollectSpans, &collector);
  return !collector.failed;
}

void WeighCoverage(GlyphCoverage &glyph) {
  const uint8_t *darker = TextWeights(true), *lighter = TextWeights(false);
  glyph.darkerWeights.resize(glyph.coverage.size());
  glyph.lighterWeights.resize(glyph.coverage.size());
  for (size_t i = 0; i < glyph.coverage.size(); ++i) {
    glyph.darkerWeights[i] = darker[glyph.coverage[i]];
    glyph.lighterWeights[i] = lighter[glyph.coverage[i]];
  }
}

GlyphEntry MakeEntry(Font &font, const GlyphKey &key, const FT_Matrix &turn) {
  GlyphEntry entry;
  FT_Outline *outline = PlacedOutline(font, key.glyph, turn, key.phaseX, key.phaseY);
  if (!outline) return entry;
  entry.loaded = true;
  FT_Outline_Get_CBox(outline, &entry.box);
  entry.cacheable = entry.box.xMin > -kMaxReach && entry.box.yMin > -kMaxReach && entry.box.xMax < kMaxReach &&
                    entry.box.yMax < kMaxReach;
  return entry;
}

GlyphEntry &EntryFor(Font &font, const GlyphKey &key, const FT_Matrix &turn) {
  Cache &cache = TheCache();
  auto found = cache.glyphs.find(key);
  if (found != cache.glyphs.end()) return found->second;
  if (cache.bytes + sizeof(GlyphKey) + sizeof(GlyphEntry) > kBudgetBytes) {
    cache.glyphs.clear();
    cache.bytes = 0;
  }
  cache.bytes += sizeof(GlyphKey) + sizeof(GlyphEntry);
  return cache.glyphs.emplace(key, MakeEntry(font, key, turn)).first->second;
}

// 0 to 3 by the signs of the outline's box at the placement; -1 across an axis.
int QuadrantOf(const FT_BBox &box, FT_Pos shiftX, FT_Pos shiftY) {
  const bool right = box.xMin + shiftX >= 0, left = box.xMax + shiftX < 0;
  const bool up = box.yMin + shiftY >= 0, down = box.yMax + shiftY < 0;
  if ((!right && !left) || (!up && !down)) return -1;
  return (right ? 1 : 0) | (up ? 2 : 0);
}

const GlyphCoverage *Coverage(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y, long &shiftX,
                             long &shiftY) {
  static const GlyphCoverage nothing;
  const GlyphKey key{font.face, font.ppem, font.syntheticBold, font.syntheticItalic, font.vertical, glyph,
                     turn.xx,   turn.xy,   turn.yx,            turn.yy,              int(x & 63), int(y & 63)};
  GlyphEntry &entry = EntryFor(font, key, turn);
  if (!entry.loaded) return &nothing;
  if (!entry.cacheable) return nullptr;
  shiftX = long(x >> 6);
  shiftY = long(y >> 6);
  const int quadrant = QuadrantOf(entry.box, FT_Pos(shiftX) * 64, FT_Pos(shiftY) * 64);
  if (quadrant < 0) return nullptr;
  if (!entry.rendered[quadrant]) {
    const long farX = quadrant & 1 ? kFarPixels : -kFarPixels, farY = quadrant & 2 ? kFarPixels : -kFarPixels;
    GlyphCoverage coverage;
    if (!RenderAt(font, key, entry, turn, farX, farY, coverage)) return nullptr;
    WeighCoverage(coverage);
    Cache &cache = TheCache();
    const size_t bytes = coverage.runs.size() * sizeof(CoverageRun) + coverage.coverage.size() * 3;
    if (cache.bytes + bytes > kBudgetBytes) return nullptr;  // too full for more; drawn directly
    cache.bytes += bytes;
    entry.coverage[quadrant] = std::move(coverage);
    entry.rendered[quadrant] = true;
  }
  return &entry.coverage[quadrant];
}

}  // namespace

const GlyphCoverage *CachedCoverage(Font &font, WORD glyph, const FT_Matrix &turn, FT_Pos x, FT_Pos y,
                                    long &shiftX, long &shiftY) {
  if (font.ppem > kMaxCachedPixels) return nullptr;
  // Short of memory the glyph is drawn directly, which allocates nothing.
  try {
    return Coverage(font, glyph, turn, x, y, shiftX, shiftY);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

}  // namespace standin
