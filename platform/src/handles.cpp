// The handle table: every GDI object lives in a slot, and its handle encodes
// the slot, the object's kind and the slot's generation, so that a deleted,
// wrong-kind or made-up handle finds nothing. The table is bounded like
// GDI's per-process quota, and it is where creations are counted and, for
// tests, made to fail.
#include "gdi_object.h"

#include <standin.h>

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

struct Slot {
  std::unique_ptr<GdiObject> object;
  uint32_t generation = 0;
};

struct Table {
  std::mutex lock;
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;  // non-stock objects
  size_t creations = 0;
  size_t failAt = 0;  // creation number that fails; 0 = none
};

Table &TheTable() {
  static Table *table = new Table;  // outlives every static destructor that may delete objects
  return *table;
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
  } else if (table.slots.size() < kMaxSlots) {
    index = uint32_t(table.slots.size());
    table.slots.emplace_back();
  } else {
    return nullptr;
  }
  Slot &slot = table.slots[index];
  slot.generation = (slot.generation + 1) & kGenerationMask;
  if (slot.generation == 0) slot.generation = 1;
  ObjectKind kind = object->kind;
  if (!object->stock) ++table.live;
  slot.object = std::move(object);
  return HandleOf(index, slot.generation, kind);
}

// Under the lock.
Slot *Find(Table &table, HGDIOBJ handle) {
  uint64_t value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
  if ((value & ~((kGenerationMask << kGenerationShift) | (kKindMask << kKindShift) | kSlotMask)) != kTag)
    return nullptr;
  uint64_t index = value & kSlotMask;
  if (index >= table.slots.size()) return nullptr;
  Slot &slot = table.slots[index];
  if (!slot.object || slot.generation != ((value >> kGenerationShift) & kGenerationMask) ||
      uint64_t(slot.object->kind) != ((value >> kKindShift) & kKindMask))
    return nullptr;
  return &slot;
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

GdiObject *LookupObject(HGDIOBJ handle) {
  Table &table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  Slot *slot = Find(table, handle);
  return slot ? slot->object.get() : nullptr;
}

void DestroyObject(HGDIOBJ handle) {
  Table &table = TheTable();
  std::unique_ptr<GdiObject> doomed;  // destroyed outside the lock: a destructor may call back
  {
    std::lock_guard<std::mutex> guard(table.lock);
    Slot *slot = Find(table, handle);
    if (!slot) return;
    doomed = std::move(slot->object);
    if (!doomed->stock) --table.live;
    table.freeSlots.push_back(uint32_t(slot - table.slots.data()));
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
