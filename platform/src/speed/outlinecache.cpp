// The outline cache: a copy of each loaded outline, handed out as a fresh
// working copy that the glyph road may embolden, slant and turn in place.
#include "speed/outlinecache.h"

#include "speed/budget.h"

#include FT_SIZES_H

#include <new>
#include <unordered_map>
#include <vector>

namespace standin {
namespace {

struct Outline {
  bool drawable = false;  // false: the glyph does not load or has no outline
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> contours;
  int flags = 0;
};

struct Cache {
  // By face, em, flags and glyph.
  std::unordered_map<uint64_t, std::pair<FT_Face, Outline>> outlines;
  Outline working;  // the copy last handed out
  FT_Outline outline{};
};

void Release();

Cache &TheCache() { return BudgetedCache<Cache>(Release); }

void Release() { decltype(Cache::outlines)().swap(TheCache().outlines); }

Outline Load(Font &font, WORD glyph, FT_Int32 flags) {
  Outline kept;
  if (glyph >= font.face->num_glyphs || FT_Activate_Size(font.size) || FT_Load_Glyph(font.face, glyph, flags) ||
      font.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return kept;
  const FT_Outline &loaded = font.face->glyph->outline;
  kept.drawable = true;
  kept.points.assign(loaded.points, loaded.points + loaded.n_points);
  kept.tags.assign(loaded.tags, loaded.tags + loaded.n_points);
  kept.contours.assign(loaded.contours, loaded.contours + loaded.n_contours);
  kept.flags = loaded.flags;
  return kept;
}

const Outline &Kept(Font &font, WORD glyph, FT_Int32 flags) {
  Cache &cache = TheCache();
  // Ems fit 15 bits (kMaxFontPixels), the flags that matter the low 32.
  const uint64_t key = uint64_t(uint32_t(flags)) << 32 | uint64_t(font.ppem) << 16 | glyph;
  auto found = cache.outlines.find(key);
  if (found != cache.outlines.end() && found->second.first == font.face) return found->second.second;
  Outline kept = Load(font, glyph, flags);
  if (found != cache.outlines.end() || !Reserve(sizeof(Outline) + 32 + kept.points.size() * (sizeof(FT_Vector) + 1) +
                                                kept.contours.size() * sizeof(short))) {
    cache.working = std::move(kept);  // another face's, or too large: not kept
    return cache.working;
  }
  return cache.outlines.emplace(key, std::make_pair(font.face, std::move(kept))).first->second.second;
}

}  // namespace

bool KeptOutline(Font &font, WORD glyph, FT_Int32 flags, FT_Outline *&answer) {
  Cache &cache = TheCache();
  answer = nullptr;
  try {
    const Outline &kept = Kept(font, glyph, flags);
    if (!kept.drawable) return true;
    if (&kept != &cache.working) cache.working = kept;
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
