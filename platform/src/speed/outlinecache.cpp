// The outline cache: a copy of each loaded outline, handed out as a fresh
// working copy that the glyph road may embolden, slant and turn in place.
// It starts again when it outgrows its budget.
#include "speed/outlinecache.h"

#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

namespace standin {
namespace {

constexpr size_t kBudgetBytes = 4u << 20;

struct OutlineKey {
  FT_Face face;
  int ppem;
  FT_Int32 flags;
  WORD glyph;
  bool operator==(const OutlineKey &o) const {
    return face == o.face && ppem == o.ppem && flags == o.flags && glyph == o.glyph;
  }
};

struct OutlineKeyHash {
  size_t operator()(const OutlineKey &k) const {
    uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(k.face)) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(uint32_t(k.ppem)) << 32 | uint64_t(uint32_t(k.flags)) << 16 | k.glyph) * 0xC2B2AE3D27D4EB4Full;
    return size_t(h ^ (h >> 31));
  }
};

struct Outline {
  bool drawable = false;  // false: the glyph does not load or has no outline
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> contours;
  int flags = 0;
};

struct Cache {
  std::unordered_map<OutlineKey, Outline, OutlineKeyHash> outlines;
  size_t bytes = 0;
  Outline working;  // the copy last handed out
  FT_Outline outline{};
};

Cache &TheCache() {
  static auto *cache = new Cache;  // outlives the static handle table, like FontLock
  return *cache;
}

Outline Load(Font &font, WORD glyph, FT_Int32 flags) {
  Outline kept;
  if (glyph >= font.face->num_glyphs || FT_Activate_Size(font.size) || FT_Load_Glyph(font.face, glyph, flags))
    return kept;
  const FT_GlyphSlot slot = font.face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return kept;
  const FT_Outline &loaded = slot->outline;
  kept.drawable = true;
  kept.points.assign(loaded.points, loaded.points + loaded.n_points);
  kept.tags.assign(loaded.tags, loaded.tags + loaded.n_points);
  kept.contours.assign(loaded.contours, loaded.contours + loaded.n_contours);
  kept.flags = loaded.flags;
  return kept;
}

size_t BytesOf(const Outline &kept) {
  return sizeof(OutlineKey) + sizeof(Outline) + kept.points.size() * (sizeof(FT_Vector) + 1) +
         kept.contours.size() * sizeof(short);
}

const Outline &Kept(Cache &cache, Font &font, WORD glyph, FT_Int32 flags) {
  const OutlineKey key{font.face, font.ppem, flags, glyph};
  auto found = cache.outlines.find(key);
  if (found != cache.outlines.end()) return found->second;
  Outline kept = Load(font, glyph, flags);
  const size_t bytes = BytesOf(kept);
  if (cache.bytes + bytes > kBudgetBytes) {
    cache.outlines.clear();
    cache.bytes = 0;
  }
  cache.bytes += bytes;
  return cache.outlines.emplace(key, std::move(kept)).first->second;
}

}  // namespace

bool KeptOutline(Font &font, WORD glyph, FT_Int32 flags, FT_Outline *&answer) {
  Cache &cache = TheCache();
  answer = nullptr;
  try {
    const Outline &kept = Kept(cache, font, glyph, flags);
    if (!kept.drawable) return true;
    cache.working.points = kept.points;
    cache.working.tags = kept.tags;
    cache.working.contours = kept.contours;
    cache.working.flags = kept.flags;
  } catch (const std::bad_alloc &) {
    return false;  // loaded afresh by the plain road
  }
  FT_Outline &outline = cache.outline;
  outline.n_points = decltype(outline.n_points)(cache.working.points.size());
  outline.n_contours = decltype(outline.n_contours)(cache.working.contours.size());
  outline.points = cache.working.points.data();
  outline.tags = cache.working.tags.data();
  outline.contours = cache.working.contours.data();
  outline.flags = cache.working.flags;
  answer = &outline;
  return true;
}

}  // namespace standin
