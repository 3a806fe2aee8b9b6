// The handle table: every GDI object lives in a slot, and its handle encodes
// the slot, the object's kind and the slot's generation, so that a deleted,
// wrong-kind or made-up handle finds nothing. The table is bounded like
// GDI's per-process quota, and it is where creations are counted and, for
// tests, made to fail.
#include "gdi_object.h"

#include <standin.h>

#include <atomic>
#include <mutex>

namespace standin {
namespace {

constexpr uint64_t kTag = uint64_t(1) << 40;
constexpr int kKindShift = 16;
constexpr int kGenerationShift = 20;
constexpr uint64_t kSlotMask = 0xFFFF;
constexpr uint64_t kKindMask = 0xF;
constexpr uint64_t kGenerationMask = 0xFFFFF;
constexpr size_t kMaxSlots = kSlotMask + 1;  // GDI's default quota is of this order

// Slots come in chunks that never move once made, so that a lookup, which
// every drawing call makes several times, reads the table without the lock;
// only changes take it.
constexpr size_t kChunkSlots = 256;
constexpr size_t kChunks = kMaxSlots / kChunkSlots;

struct Slot {
  std::atomic<GdiObject *> object{nullptr};  // owned
  std::atomic<uint32_t> generation{0};
};

struct Table {
  std::mutex lock;
  std::atomic<Slot *> chunks[kChunks] = {};
  size_t used = 0;  // slots handed out so far, freed or not
  std::vector<uint32_t> freeSlots;
  size_t live = 0;  // non-stock objects
  size_t creations = 0;
  size_t failAt = 0;  // creation number that fails; 0 = none
};

Table &TheTable() {
  static Table *table = new Table;  // outlives every static destructor that may delete objects
  return *table;
}

Slot &SlotAt(Table &table, uint32_t index) {
  return table.chunks[index / kChunkSlots].load(std::memory_order_relaxed)[index % kChunkSlots];
}

HGDIOBJ HandleOf(uint32_t slot, uint32_t generation, ObjectKind kind) {
  uint64_t value = kTag | (uint64_t(generation) << kGenerationShift) | (uint64_t(kind) << kKindShift) | slot;
  return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(value));
}

// Under the lock. Null when the table is full.
HGDIOBJ Insert(Table &table, std::unique_ptr<GdiObject> object) {
  uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else if (table.used < kMaxSlots) {
    index = uint32_t(table.used);
    std::atomic<Slot *> &chunk = table.chunks[index / kChunkSlots];
    if (!chunk.load(std::memory_order_relaxed)) chunk.store(new Slot[kChunkSlots], std::memory_order_release);
    ++table.used;
  } else {
    return nullptr;
  }
  Slot &slot = SlotAt(table, index);
  uint32_t generation = (slot.generation.load(std::memory_order_relaxed) + 1) & kGenerationMask;
  if (generation == 0) generation = 1;
  slot.generation.store(generation, std::memory_order_relaxed);
  ObjectKind kind = object->kind;
  if (!object->stock) ++table.live;
  slot.object.store(object.release(), std::memory_order_release);
  return HandleOf(index, generation, kind);
}

// The slot's object, or null. Safe without the lock: chunks never move.
GdiObject *Find(Table &table, HGDIOBJ handle, uint32_t *slotIndex = nullptr) {
  uint64_t value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
  if ((value & ~((kGenerationMask << kGenerationShift) | (kKindMask << kKindShift) | kSlotMask)) != kTag)
    return nullptr;
  const auto index = uint32_t(value & kSlotMask);
  Slot *chunk = table.chunks[index / kChunkSlots].load(std::memory_order_acquire);
  if (!chunk) return nullptr;
  Slot &slot = chunk[index % kChunkSlots];
  GdiObject *object = slot.object.load(std::memory_order_acquire);
  if (!object || slot.generation.load(std::memory_order_relaxed) != ((value >> kGenerationShift) & kGenerationMask) ||
      uint64_t(object->kind) != ((value >> kKindShift) & kKindMask))
    return nullptr;
  if (slotIndex) *slotIndex = index;
  return object;
}

}  // namespace

HGDIOBJ RegisterObject(std::unique_ptr<GdiObject> object) {
  Table &table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  ++table.creations;
  if (table.failAt && table.creations == table.failAt) {
    table.failAt = 0;
    return nullptr;
  }
  object->stock = false;
  return Insert(table, std::move(object));
}

HGDIOBJ RegisterStockObject(std::unique_ptr<GdiObject> object) {
  Table &table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  object->stock = true;
  return Insert(table, std::move(object));
}

GdiObject *LookupObject(HGDIOBJ handle) { return Find(TheTable(), handle); }

void DestroyObject(HGDIOBJ handle) {
  Table &table = TheTable();
  std::unique_ptr<GdiObject> doomed;  // destroyed outside the lock: a destructor may call back
  {
    std::lock_guard<std::mutex> guard(table.lock);
    uint32_t index = 0;
    if (!Find(table, handle, &index)) return;
    doomed.reset(SlotAt(table, index).object.exchange(nullptr, std::memory_order_acq_rel));
    if (!doomed->stock) --table.live;
    table.freeSlots.push_back(index);
  }
}

}  // namespace standin

using namespace standin;

size_t WINAPI StandInLiveObjectCount(void) {
  Table &table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  return table.live;
}

size_t WINAPI StandInCreationCount(void) {
  Table &table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  return table.creations;
}

void WINAPI StandInFailCreation(size_t n) {
  Table &table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  table.failAt = n ? table.creations + n : 0;
}
