// The last four large pixel blocks freed, kept for the next of their size: a
// dialog's every paint makes an off-screen bitmap of the same size (and the
// cut-out look a few more), and a block fresh from the system costs a page
// fault per page. They have a share of the budget of their own, which no
// cache's flush touches; a block freed where the share is full takes the
// place of the oldest.
#include "speed/seam.h"

#include "speed/budget.h"
#include "text/freetype.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>

namespace standin {
namespace {

struct Spare {
  void *block = nullptr;
  size_t bytes = 0;
};

// Oldest first, the free places last.
constexpr size_t kSpares = 4;
using Spares = std::array<Spare, kSpares>;

Spares &TheSpares() {
  static auto *spares = new Spares;  // outlives the static handle table, like FontLock
  return *spares;
}

// The place is taken out and the free places close up behind it.
void *TakeOut(Spares &spares, Spares::iterator place) {
  void *block = place->block;
  GiveBack(place->bytes, Share::kKeptPixels);
  std::rotate(place, place + 1, spares.end());
  spares.back() = Spare{};
  return block;
}

}  // namespace

void *SpeedReusePixels(size_t bytes) {
  if (!SpeedWorkOn()) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Spares &spares = TheSpares();
  // The newest first: its pixels may still be in the processor's caches.
  for (auto place = spares.rbegin(); place != spares.rend(); ++place)
    if (place->block && place->bytes == bytes) return TakeOut(spares, std::prev(place.base()));
  return nullptr;
}

bool SpeedKeepPixels(void *block, size_t bytes) {
  if (!SpeedWorkOn() || bytes > kKeptPixelsBytes) return false;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Spares &spares = TheSpares();
  while (spares.back().block || !TryReserve(bytes, Share::kKeptPixels)) {
    if (!spares.front().block) return false;
    const size_t oldest = spares.front().bytes;
    munmap(TakeOut(spares, spares.begin()), oldest);
  }
  *std::find_if(spares.begin(), spares.end(), [](const Spare &spare) { return !spare.block; }) = Spare{block, bytes};
  return true;
}

}  // namespace standin
