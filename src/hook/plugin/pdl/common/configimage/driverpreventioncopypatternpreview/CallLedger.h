// What one export call has made and not yet handed to a lasting owner: the
// releases its drawing-object guards owe and, where the module counts them,
// the memory blocks it allocated. A structured fault skips every destructor
// between the faulting frame and the barrier; the barrier then settles what
// the ledger still holds, in the order the skipped destructors would have.
#pragma once

#include <windows.h>

#include <cstddef>

namespace call_ledger {

// A release owed by a live guard: release(dc, object).
using ReleaseFunction = void (*)(HDC dc, HGDIOBJ object);

// Records a release for the open call; the token goes back to Forget when
// the guard ends normally. 0 (nothing recorded) when no call is open on this
// thread or the record is full.
size_t Remember(ReleaseFunction release, HDC dc, HGDIOBJ object);
void Forget(size_t token);

// The header of a counted memory block. Blocks made while a call is open are
// linked to it; the others, and those the call has kept, stay unlinked.
struct Block {
  Block *previous;
  Block *next;
};
void Track(Block *block);
void Untrack(Block *block);

// Everything the open call has made so far belongs to its owners now: a
// later fault frees only what is made after this point.
void KeepWhatIsMade();

// Blocks the open call has made and not kept; 0 when no call is open.
size_t BlocksHeld();

// One export call on this thread, from entry to answer. Closing it keeps
// what is still linked. A call opened inside another one is inert.
class Call {
public:
  Call();
  ~Call();
  Call(const Call &) = delete;
  Call &operator=(const Call &) = delete;

  // After a structured fault: runs the releases that the skipped guards owe,
  // latest first, then frees every block the call made and did not keep.
  void ReleaseAfterFault();

private:
  bool owner_;
};

}  // namespace call_ledger
