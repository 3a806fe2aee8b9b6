// What one export call owes: every effect it has on the host or on its own
// objects (a drawing object made or selected, the host DC's state changed,
// an object claimed, a block being freed) is owed here from the moment it is
// made until it is undone, and forgotten only once the undoing returned.
// A structured fault skips every destructor between the faulting frame and
// the barrier; the barrier then settles what the ledger still holds, latest
// first, each release behind a guard of its own, so that a second fault ends
// that one release and never the settling. Memory goes the same way: each
// block the module allocates is linked to the open call until an owner
// keeps it, and an owner that is being destroyed gives its blocks back to
// the call first.
#pragma once

#include <windows.h>

#include <cstddef>
#include <type_traits>

namespace call_ledger {

// A release owed: run on the ledger's own copy of the state it was given.
using ReleaseFunction = void (*)(void *state);
constexpr size_t kMaxOwedState = 96;

// Records a release for the open call; the token goes back to Forget once
// the effect is undone. 0 (nothing recorded) when no call is open on this
// thread or the record is full.
size_t Remember(ReleaseFunction release, const void *state, size_t size);
void Forget(size_t token);

// Remember with a typed release over a copy of state.
template <class State, void (*Release)(State &)>
size_t Owe(const State &state) {
  static_assert(std::is_trivially_copyable_v<State> && sizeof(State) <= kMaxOwedState, "owed state");
  return Remember([](void *copy) { Release(*static_cast<State *>(copy)); }, &state, sizeof state);
}

// The header of a counted memory block (the module's allocator, on
// Windows): linked into a ring, either the open call's or an owner's.
// origin is what the C runtime handed out, which an aligned block is not.
struct Block {
  Block *previous;
  Block *next;
  void *origin;
  size_t reserved;
};
void Track(Block *block);
void Untrack(Block *block);
// Unlinks the block and frees what the C runtime handed out; owed to the
// open call while free runs, so that a fault in free leaves the block to
// the settling.
void Free(Block *block);

// A ring of blocks kept by a lasting owner. Destroyed while it still holds
// blocks, it lets them go unlinked.
class Blocks {
public:
  Blocks();
  ~Blocks();
  Blocks(const Blocks &) = delete;
  Blocks &operator=(const Blocks &) = delete;
  size_t Count() const;

private:
  friend void KeepIn(Blocks &);
  friend void GiveBack(Blocks &);
  friend void Exchange(Blocks &);
  friend void KeepWhatIsMade();
  Block head_;
};

// Everything the open call has made so far belongs to the owner now.
void KeepIn(Blocks &owner);
// The owner is being destroyed: its blocks are the open call's again, so a
// fault in the destruction frees the rest of them. Works while the ledger
// settles a fault too.
void GiveBack(Blocks &owner);
// Both at once, for an owner that replaces what it holds: the call's blocks
// are kept by the owner, and the owner's earlier ones are the call's.
void Exchange(Blocks &owner);
// As KeepIn, for an owner that never gives its blocks back.
void KeepWhatIsMade();

// Forgets a release at scope exit; the holder undoes the effect before.
class Owing {
public:
  explicit Owing(size_t token) : token_(token) {}
  ~Owing() { Forget(token_); }
  Owing(const Owing &) = delete;
  Owing &operator=(const Owing &) = delete;

private:
  size_t token_;
};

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

  // True when the call could not even be opened (the thread's first use of
  // the record allocates, and that can fault); nothing is owed then.
  bool failed() const { return failed_; }

  // After a structured fault: runs the releases still owed, latest first,
  // each behind its own guard, then frees every block the call holds.
  void ReleaseAfterFault();

private:
  static void Open(void *call);
  bool owner_ = false;
  bool failed_ = true;
};

}  // namespace call_ledger
