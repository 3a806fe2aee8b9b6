// The last four large pixel blocks freed, kept for the next of their size: a
// dialog's every paint makes an off-screen bitmap of the same size (and the
// cut-out look a few more), and a block fresh from the system costs a page
// fault per page. They count in the budget, which lets them go with
// everything else.
#include "speed/seam.h"

#include "speed/budget.h"
#include "text/freetype.h"

#include <sys/mman.h>

#include <array>
#include <utility>

namespace standin {
namespace {

struct Spare {
  void *block = nullptr;
  size_t bytes = 0;
};

constexpr size_t kSpares = 4;
using Spares = std::array<Spare, kSpares>;

void Release();

Spares &TheSpares() {
  static Spares *spares = [] {
    JoinBudget(Release);
    return new Spares;
  }();
  return *spares;
}

void Release() {
  for (Spare &spare : TheSpares())
    if (spare.block) munmap(std::exchange(spare.block, nullptr), spare.bytes);
}

}  // namespace

void *SpeedReusePixels(size_t bytes) {
  if (!SpeedWorkOn()) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  for (Spare &spare : TheSpares()) {
    if (!spare.block || spare.bytes != bytes) continue;
    GiveBack(bytes);
    return std::exchange(spare.block, nullptr);
  }
  return nullptr;
}

bool SpeedKeepPixels(void *block, size_t bytes) {
  if (!SpeedWorkOn()) return false;
  std::lock_guard<std::recursive_mutex> hold(FontLock());
  for (Spare &spare : TheSpares()) {
    if (spare.block) continue;
    if (!TryReserve(bytes)) return false;
    spare = Spare{block, bytes};
    return true;
  }
  return false;
}

}  // namespace standin
