#include "speed/budget.h"

#include <malloc.h>

#include <algorithm>
#include <vector>

namespace standin {
namespace {

struct Budget {
  size_t used = 0;
  std::vector<void (*)()> pieces;
};

Budget &TheBudget() {
  static auto *budget = new Budget;  // outlives the static handle table, like FontLock
  return *budget;
}

}  // namespace

void JoinBudget(void (*release)()) { TheBudget().pieces.push_back(release); }

bool TryReserve(size_t bytes) {
  Budget &budget = TheBudget();
  if (bytes > kSpeedBudgetBytes - budget.used) return false;
  budget.used += bytes;
  return true;
}

void GiveBack(size_t bytes) {
  Budget &budget = TheBudget();
  budget.used -= std::min(bytes, budget.used);
}

bool Reserve(size_t bytes) {
  if (bytes > kSpeedBudgetBytes) return false;
  if (TryReserve(bytes)) return true;
  LetAllGo();
  TheBudget().used = bytes;
  return true;
}

void LetAllGo() {
  Budget &budget = TheBudget();
  for (void (*release)() : budget.pieces) release();
  budget.used = 0;
  malloc_trim(0);  // the C library keeps what is freed unless asked
}

}  // namespace standin
