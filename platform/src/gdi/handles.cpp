// The handle table: every GDI object lives in a slot, and its handle encodes
// the slot, the object's kind and the slot's generation, so that a deleted,
// wrong-kind or made-up handle finds nothing. The table is bounded like
// GDI's per-process quota, and it is where creations are counted and, for
// tests, made to fail. A host that breaks the threading rule may delete an
// object on one thread while a call on another is drawing with it: every
// lookup pins what it finds for its thread, and an object is freed only when
// the table and every pin have let it go, so the other call draws into
// memory that is still there (a wrong picture at worst, never a crash).
#include "gdi/gdi_object.h"

#include <standin.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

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
  std::atomic<GdiObject *> object{nullptr};  // held
  std::atomic<uint32_t> generation{0};
  std::atomic<bool> immortal{false};  // a stock object: never freed, never pinned
  std::atomic<uint32_t> readers{0};   // lookups between reading object and holding it
  // The pin some thread took last for this slot's object: a hint, which a
  // thread trusts only where it points into its own pins at that object.
  std::atomic<GdiObject *const *> pin{nullptr};
};

// Plain atomics, zero before any code runs and never destroyed, so that a
// lookup reaches them without going through the table's accessor.
std::atomic<Slot *> chunks[kChunks];

struct Table {
  std::mutex lock;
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

Slot &SlotAt(uint32_t index) {
  return chunks[index / kChunkSlots].load(std::memory_order_relaxed)[index % kChunkSlots];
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
    std::atomic<Slot *> &chunk = chunks[index / kChunkSlots];
    if (!chunk.load(std::memory_order_relaxed)) chunk.store(new Slot[kChunkSlots], std::memory_order_release);
    ++table.used;
  } else {
    return nullptr;
  }
  Slot &slot = SlotAt(index);
  uint32_t generation = (slot.generation.load(std::memory_order_relaxed) + 1) & kGenerationMask;
  if (generation == 0) generation = 1;
  slot.generation.store(generation, std::memory_order_relaxed);
  ObjectKind kind = object->kind;
  if (!object->stock) ++table.live;
  slot.immortal.store(object->stock, std::memory_order_relaxed);
  slot.object.store(object.release(), std::memory_order_release);
  return HandleOf(index, generation, kind);
}

bool Matches(const Slot &slot, const GdiObject *object, uint64_t value) {
  return slot.generation.load(std::memory_order_relaxed) == ((value >> kGenerationShift) & kGenerationMask) &&
         uint64_t(object->kind) == ((value >> kKindShift) & kKindMask);
}

// The slot a handle names, or null for a made-up value or a slot never made.
// Safe without the lock: chunks never move.
Slot *SlotOf(uint64_t value, uint32_t *slotIndex = nullptr) {
  if ((value & ~((kGenerationMask << kGenerationShift) | (kKindMask << kKindShift) | kSlotMask)) != kTag)
    return nullptr;
  const auto index = uint32_t(value & kSlotMask);
  Slot *chunk = chunks[index / kChunkSlots].load(std::memory_order_acquire);
  if (!chunk) return nullptr;
  if (slotIndex) *slotIndex = index;
  return &chunk[index % kChunkSlots];
}

uint64_t ValueOf(HGDIOBJ handle) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle)); }

// The slot's object, or null.
GdiObject *Find(HGDIOBJ handle, uint32_t *slotIndex = nullptr) {
  const uint64_t value = ValueOf(handle);
  Slot *slot = SlotOf(value, slotIndex);
  if (!slot) return nullptr;
  GdiObject *object = slot->object.load(std::memory_order_acquire);
  return object && Matches(*slot, object, value) ? object : nullptr;
}

void Release(GdiObject *object) {
  if (object->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object;
}

// The objects this thread found most recently, each holding one pin. Enough
// for the few objects one call uses several times over; the oldest pin goes
// when a new one comes. Plain data, so that a lookup reaches it without the
// guard a thread_local with a destructor takes; the pins go back at the
// thread's end through PinReaper, armed by the first pin.
class ThreadPins {
 public:
  bool Holds(const Slot &slot, const GdiObject *object) const {
    if (pins_[last_] == object) return true;
    GdiObject *const *hint = slot.pin.load(std::memory_order_relaxed);
    const auto at = reinterpret_cast<uintptr_t>(hint), first = reinterpret_cast<uintptr_t>(pins_);
    if (at >= first && at < first + sizeof pins_ && *hint == object) return true;
    for (GdiObject *pin : pins_)
      if (pin == object) return true;
    return false;
  }
  // object arrives with a hold taken for this pin.
  void Add(Slot &slot, GdiObject *object);
  // The thread deleting an object gives its pin up at once, so that a
  // single thread frees what it deletes when it deletes it.
  void Drop(GdiObject *object) {
    for (GdiObject *&pin : pins_)
      if (pin == object) Release(std::exchange(pin, nullptr));
  }
  void ReleaseAll() {
    for (GdiObject *&pin : pins_)
      if (pin) Release(std::exchange(pin, nullptr));
  }

 private:
  // One call finds at most about six objects (DeleteDC: the DC and its four
  // selections); a call's own objects must stay among the pins to its end.
  static constexpr size_t kPins = 16;
  GdiObject *pins_[kPins];
  size_t last_;
  bool armed_;
};

thread_local ThreadPins threadPins;  // zero-initialised, trivially destroyed

// The thread's block is found once a lookup: the compiler would otherwise
// ask for its address again at every use.
ThreadPins &Pins() {
  ThreadPins *pins = &threadPins;
  asm("" : "+r"(pins));
  return *pins;
}

struct PinReaper {
  ~PinReaper() { Pins().ReleaseAll(); }
};

void ThreadPins::Add(Slot &slot, GdiObject *object) {
  if (!armed_) {
    armed_ = true;  // once: pins taken while the reaper runs keep their objects
    thread_local PinReaper reaper;
    (void)reaper;
  }
  last_ = (last_ + 1) % kPins;
  slot.pin.store(&pins_[last_], std::memory_order_relaxed);
  GdiObject *evicted = std::exchange(pins_[last_], object);
  if (evicted) Release(evicted);
}

// The object's first pin by this thread, kept out of the lookup's own path
// so that a lookup that finds a pin saves and restores little.
__attribute__((noinline)) GdiObject *PinAnew(Slot &slot, uint64_t value) {
  // Announced before the object is read again, so that DestroyObject waits
  // until the hold is taken.
  slot.readers.fetch_add(1, std::memory_order_seq_cst);
  GdiObject *object = slot.object.load(std::memory_order_seq_cst);
  const bool found = object && Matches(slot, object, value);
  if (found) object->holds.fetch_add(1, std::memory_order_relaxed);
  slot.readers.fetch_sub(1, std::memory_order_release);
  if (!found) return nullptr;
  Pins().Add(slot, object);
  return object;
}

// Find, for any thread at any time: the object is pinned for this thread
// before it is returned.
GdiObject *Pin(HGDIOBJ handle) {
  const uint64_t value = ValueOf(handle);
  Slot *named = SlotOf(value);
  if (!named) return nullptr;
  Slot &slot = *named;
  GdiObject *object = slot.object.load(std::memory_order_acquire);
  if (!object) return nullptr;
  // Stock objects and objects this thread holds cannot be freed under it;
  // the first need not even find this thread's pins.
  if (!slot.immortal.load(std::memory_order_relaxed) && !Pins().Holds(slot, object)) return PinAnew(slot, value);
  return Matches(slot, object, value) ? object : nullptr;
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

GdiObject *LookupObject(HGDIOBJ handle) { return Pin(handle); }

void DestroyObject(HGDIOBJ handle) {
  Table &table = TheTable();
  GdiObject *doomed = nullptr;  // released outside the lock: a destructor may call back
  {
    std::lock_guard<std::mutex> guard(table.lock);
    uint32_t index = 0;
    if (!Find(handle, &index)) return;
    Slot &slot = SlotAt(index);
    doomed = slot.object.exchange(nullptr, std::memory_order_seq_cst);
    // A lookup that read the object before it left the slot takes its hold first.
    while (slot.readers.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
    if (!doomed->stock) --table.live;
    table.freeSlots.push_back(index);
  }
  Pins().Drop(doomed);
  Release(doomed);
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
