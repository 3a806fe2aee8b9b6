// The one memory budget of everything the speed work keeps (the glyph
// cache's coverage, the run cache's masks and kept blends, the spare pixel
// block), sized for a
// guest in someone else's process. When a piece would pass it, every piece
// lets go of all it keeps and the freed memory goes back to the system.
// The small tables are bounded by count instead: advances (256 tables),
// remembered font matches (256), each thread's last text, and the faces
// kept open that no font holds (16).
#pragma once

#include <cstddef>

namespace standin {

constexpr size_t kSpeedBudgetBytes = size_t(12) << 20;
constexpr size_t kUnheldFacesKept = 8;

// Under FontLock. A piece lets go of all it keeps through release, which
// must not call back into the budget.
void JoinBudget(void (*release)());

// Under FontLock. Room for bytes more, every piece let go of first where
// there is none; false (nothing let go) when bytes alone pass the budget.
// The caller holds nothing of any piece.
bool Reserve(size_t bytes);
// The same without letting anything go, for a caller that holds a piece's
// entry.
bool TryReserve(size_t bytes);
// Bytes a piece no longer keeps.
void GiveBack(size_t bytes);

// Under FontLock. Every piece lets go of all it keeps.
void LetAllGo();

}  // namespace standin
