// The ledger's per-thread record: a fixed stack of owed releases with a copy
// of each one's state (no allocation, since the record must outlive a fault
// in the allocator's callers) and the ring of the blocks the open call holds.
#include "CallLedger.h"

#include "StructuredExceptionBarrier.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace call_ledger {

namespace {

// Deeper than any call nests its guards; guards past it go unrecorded and
// are lost only when a fault skips them.
constexpr size_t kMaxOwed = 40;

struct Owed {
  ReleaseFunction release;
  bool live;
  alignas(16) unsigned char state[kMaxOwedState];
};

struct ThreadRecord {
  bool open = false;
  bool settling = false;  // a fault's releases are running
  size_t depth = 0;
  Owed owed[kMaxOwed];
  Block blocks{&blocks, &blocks, nullptr, 0};  // ring head; points at itself when empty
};

thread_local ThreadRecord record;

void Unlink(Block *block) {
  block->previous->next = block->next;
  block->next->previous = block->previous;
  block->previous = block->next = nullptr;
}

bool Empty(const Block &head) { return head.next == &head; }

// Every block of one ring, appended to another; the first ring is left empty.
void Splice(Block &from, Block &to) {
  if (Empty(from)) return;
  from.next->previous = to.previous;
  to.previous->next = from.next;
  from.previous->next = &to;
  to.previous = from.previous;
  from.previous = from.next = &from;
}

void LetGo(Block &head) {
  for (Block *block = head.next; block != &head;) {
    Block *next = block->next;
    block->previous = block->next = nullptr;
    block = next;
  }
  head.previous = head.next = &head;
}

size_t CountOf(const Block &head) {
  size_t count = 0;
  for (const Block *block = head.next; block != &head; block = block->next) ++count;
  return count;
}

void RunOwed(void *owed) {
  auto *entry = static_cast<Owed *>(owed);
  entry->release(entry->state);
}

void FreeOne(void *block) { std::free(static_cast<Block *>(block)->origin); }

// Most states owed are a handle or two: copied in moves of a size known
// here, not by a call to the C runtime's copy, which under Wine cost more
// than the rest of Remember.
void CopyState(unsigned char *to, const void *from, size_t size) {
  if (size == sizeof(void *))
    std::memcpy(to, from, sizeof(void *));
  else if (size == 2 * sizeof(void *))
    std::memcpy(to, from, 2 * sizeof(void *));
  else
    std::memcpy(to, from, size);
}

// One release of the settling: a second fault, or any exception, ends it
// and nothing else.
void Settle(void (*work)(void *), void *context) {
  try {
    RunStoppingAtStructuredException(work, context);
  } catch (...) {
  }
}

}  // namespace

size_t Remember(ReleaseFunction release, const void *state, size_t size) {
  if (!record.open || record.depth == kMaxOwed || size > kMaxOwedState) return 0;
  Owed &entry = record.owed[record.depth];
  entry.release = release;
  CopyState(entry.state, state, size);
  entry.live = true;
  return ++record.depth;
}

void Forget(size_t token) {
  if (token == 0 || token > record.depth) return;
  record.owed[token - 1].live = false;
  while (record.depth > 0 && !record.owed[record.depth - 1].live) --record.depth;
}

void Track(Block *block) {
  ThreadRecord &r = record;
  if (!r.open) {
    block->previous = block->next = nullptr;
    return;
  }
  Block &head = r.blocks;
  block->next = &head;
  block->previous = head.previous;
  head.previous->next = block;
  head.previous = block;
}

void Untrack(Block *block) {
  if (block->next) Unlink(block);
}

void Free(Block *block) {
  if (block->next) Unlink(block);
  void *origin = block->origin;
  ThreadRecord &r = record;
  if (!r.open || r.depth == kMaxOwed) return std::free(origin);
  Owed &entry = r.owed[r.depth++];
  entry.release = [](void *state) { std::free(*static_cast<void **>(state)); };
  std::memcpy(entry.state, &origin, sizeof origin);
  entry.live = true;
  // The compiler knows free reads none of this; the settling does.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::free(origin);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  entry.live = false;
  --r.depth;
}

Blocks::Blocks() : head_{&head_, &head_, nullptr, 0} {}
Blocks::~Blocks() { LetGo(head_); }
size_t Blocks::Count() const { return CountOf(head_); }

void KeepIn(Blocks &owner) {
  if (record.open) Splice(record.blocks, owner.head_);
}

void GiveBack(Blocks &owner) {
  if (record.open || record.settling)
    Splice(owner.head_, record.blocks);
  else
    LetGo(owner.head_);
}

void Exchange(Blocks &owner) {
  if (!record.open) return;
  Block held{&held, &held, nullptr, 0};
  Splice(owner.head_, held);
  Splice(record.blocks, owner.head_);
  Splice(held, record.blocks);
}

void KeepWhatIsMade() {
  if (record.open) LetGo(record.blocks);
}

size_t BlocksHeld() { return record.open ? CountOf(record.blocks) : 0; }

void Call::Open(void *opaque) {
  auto *call = static_cast<Call *>(opaque);
  call->owner_ = !record.open;
  call->failed_ = false;
  if (!call->owner_) return;
  record.open = true;
  record.depth = 0;
}

// The thread's first touch of the record may allocate it, and a fault there
// must not reach the host either.
Call::Call() { RunStoppingAtStructuredException(&Open, this); }

Call::~Call() {
  if (!owner_) return;
  LetGo(record.blocks);
  record.depth = 0;
  record.open = false;
}

void Call::ReleaseAfterFault() {
  if (!owner_) return;
  // Closed first: nothing the releases make is mistaken for the call's.
  record.open = false;
  record.settling = true;
  while (record.depth > 0) {
    Owed &owed = record.owed[record.depth - 1];
    if (owed.live) Settle(&RunOwed, &owed);
    owed.live = false;
    --record.depth;
  }
  Block &head = record.blocks;
  while (!Empty(head)) {
    Block *block = head.next;
    Unlink(block);
    Settle(&FreeOne, block);
  }
  record.settling = false;
  record.open = true;
}

}  // namespace call_ledger
