#include "speed/budget.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace standin {
namespace {

struct Budget {
  size_t used[2] = {0, 0};  // by Share
  std::vector<void (*)()> pieces;
};

Budget &TheBudget() {
  static auto *budget = new Budget;  // outlives the static handle table, like FontLock
  return *budget;
}

constexpr size_t BytesOf(Share share) {
  return share == Share::kKeptPixels ? kKeptPixelsBytes : kCachesShareBytes;
}

size_t &UsedOf(Share share) { return TheBudget().used[share == Share::kKeptPixels]; }

// The C library keeps what is freed unless asked, and asking costs about a
// millisecond, and a page fault a page when the memory is used again. A
// share that fills every few paints (a new size and angle each paint) asks
// at most once a second, and refills what it freed in between.
void LetGo(bool shareFull) {
  for (void (*release)() : TheBudget().pieces) release();
  UsedOf(Share::kCaches) = 0;
  static std::chrono::steady_clock::time_point last;
  const auto now = std::chrono::steady_clock::now();
  if (shareFull && now - last < std::chrono::seconds(1)) return;
  last = now;
  malloc_trim(0);
}

}  // namespace

void JoinBudget(void (*release)()) { TheBudget().pieces.push_back(release); }

bool TryReserve(size_t bytes, Share share) {
  size_t &used = UsedOf(share);
  if (bytes > BytesOf(share) - used) return false;
  used += bytes;
  return true;
}

void GiveBack(size_t bytes, Share share) {
  size_t &used = UsedOf(share);
  used -= std::min(bytes, used);
}

bool Reserve(size_t bytes) {
  if (bytes > BytesOf(Share::kCaches)) return false;
  if (TryReserve(bytes)) return true;
  LetGo(true);
  UsedOf(Share::kCaches) = bytes;
  return true;
}

void LetAllGo() { LetGo(false); }

}  // namespace standin
