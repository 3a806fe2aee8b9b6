// The ledger's per-thread record: a fixed stack of owed releases (no
// allocation, since the record must outlive a fault in the allocator's
// callers) and a ring of the blocks the open call has made.
#include "CallLedger.h"

#include <cstdlib>

namespace call_ledger {

namespace {

// Deeper than any paint nests its guards; guards past it go unrecorded and
// are lost only when a fault skips them.
constexpr size_t kMaxOwed = 64;

struct Owed {
  ReleaseFunction release;
  HDC dc;
  HGDIOBJ object;
  bool live;
};

struct ThreadRecord {
  bool open = false;
  size_t depth = 0;
  Owed owed[kMaxOwed];
  Block blocks{&blocks, &blocks};  // ring head; points at itself when empty
};

thread_local ThreadRecord record;

void Unlink(Block *block) {
  block->previous->next = block->next;
  block->next->previous = block->previous;
  block->previous = block->next = nullptr;
}

void UnlinkAll() {
  Block &head = record.blocks;
  for (Block *block = head.next; block != &head;) {
    Block *next = block->next;
    block->previous = block->next = nullptr;
    block = next;
  }
  head.previous = head.next = &head;
}

}  // namespace

size_t Remember(ReleaseFunction release, HDC dc, HGDIOBJ object) {
  if (!record.open || record.depth == kMaxOwed) return 0;
  record.owed[record.depth] = Owed{release, dc, object, true};
  return ++record.depth;
}

void Forget(size_t token) {
  if (token == 0 || token > record.depth) return;
  record.owed[token - 1].live = false;
  while (record.depth > 0 && !record.owed[record.depth - 1].live) --record.depth;
}

void Track(Block *block) {
  if (!record.open) {
    block->previous = block->next = nullptr;
    return;
  }
  Block &head = record.blocks;
  block->next = &head;
  block->previous = head.previous;
  head.previous->next = block;
  head.previous = block;
}

void Untrack(Block *block) {
  if (block->next) Unlink(block);
}

size_t BlocksHeld() {
  size_t count = 0;
  if (record.open)
    for (const Block *block = record.blocks.next; block != &record.blocks; block = block->next) ++count;
  return count;
}

void KeepWhatIsMade() {
  if (record.open) UnlinkAll();
}

Call::Call() : owner_(!record.open) {
  if (!owner_) return;
  record.open = true;
  record.depth = 0;
}

Call::~Call() {
  if (!owner_) return;
  UnlinkAll();
  record.depth = 0;
  record.open = false;
}

void Call::ReleaseAfterFault() {
  if (!owner_) return;
  // Closed first: nothing the releases do is mistaken for the call's.
  record.open = false;
  while (record.depth > 0) {
    const Owed owed = record.owed[--record.depth];
    if (owed.live) owed.release(owed.dc, owed.object);
  }
  Block &head = record.blocks;
  while (head.next != &head) {
    Block *block = head.next;
    Unlink(block);
    std::free(block);
  }
  record.open = true;
}

}  // namespace call_ledger
