// The last large pixel block freed, kept for the next of its size: a
// dialog's every paint makes an off-screen bitmap of the same size, and a
// block fresh from the system costs a page fault per page. It counts in the
// budget, which lets it go with everything else.
#include "speed/seam.h"

#include "speed/budget.h"
#include "text/freetype.h"

#include <sys/mman.h>

#include <utility>

namespace standin {
namespace {

struct Spare {
  void *block = nullptr;
  size_t bytes = 0;
};

void Release();

Spare &TheSpare() {
  static Spare *spare = [] {
    JoinBudget(Release);
    return new Spare;
  }();
  return *spare;
}

void Release() {
  Spare &spare = TheSpare();
  if (spare.block) munmap(std::exchange(spare.block, nullptr), spare.bytes);
}

}  // namespace

void *SpeedReusePixels(size_t bytes) {
  if (!SpeedWorkOn()) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Spare &spare = TheSpare();
  if (!spare.block || spare.bytes != bytes) return nullptr;
  GiveBack(bytes);
  return std::exchange(spare.block, nullptr);
}

bool SpeedKeepPixels(void *block, size_t bytes) {
  if (!SpeedWorkOn()) return false;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  Spare &spare = TheSpare();
  if (spare.block || !TryReserve(bytes)) return false;
  spare = Spare{block, bytes};
  return true;
}

}  // namespace standin
