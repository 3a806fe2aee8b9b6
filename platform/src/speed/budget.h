// The one memory budget of everything the speed work keeps, sized for a
// guest in someone else's process, in two shares. The caches' (the kept
// hinted outlines, the glyph cache's coverage, the run cache's masks and
// kept blends): when a cache would pass it, every cache lets go of all it
// keeps and the freed memory goes back to the system (the glyph cache, once
// it holds half of it, takes back its own oldest block first). The kept pixel
// blocks' (spareblock.cpp), apart, so that no cache's flush drops a block
// the next paint needs: they make room by letting their oldest go.
// The small tables are bounded by count instead: advances (256 tables),
// remembered font matches (256), each thread's last text, and the faces
// kept open that no font holds.
#pragma once

#include <cstddef>

namespace standin {

constexpr size_t kSpeedBudgetBytes = size_t(12) << 20;
// Four blocks of a 600x800 canvas: a turned paint there frees four.
constexpr size_t kKeptPixelsBytes = size_t(15) << 19;
constexpr size_t kCachesShareBytes = kSpeedBudgetBytes - kKeptPixelsBytes;
constexpr size_t kUnheldFacesKept = 8;

enum class Share { kCaches, kKeptPixels };

// Under FontLock. A cache lets go of all it keeps through release, which
// must not call back into the budget.
void JoinBudget(void (*release)());

// A cache's one instance, joined to the budget at its first use. It is never
// deleted: it outlives the static handle table, like FontLock.
template <class Cache>
Cache &BudgetedCache(void (*release)()) {
  static Cache *cache = [release] {
    JoinBudget(release);
    return new Cache;
  }();
  return *cache;
}

// Under FontLock. Room in the caches' share for bytes more, every cache let
// go of first where there is none; false (nothing let go) when bytes alone
// pass the share. The caller holds nothing of any cache.
bool Reserve(size_t bytes);
// Room in a share without letting anything go, for a caller that holds a
// cache's entry, and the kept pixel blocks.
bool TryReserve(size_t bytes, Share share = Share::kCaches);
// Bytes a share no longer keeps.
void GiveBack(size_t bytes, Share share = Share::kCaches);

// Under FontLock. Every cache lets go of all it keeps; the kept pixel
// blocks stay.
void LetAllGo();

}  // namespace standin
