// The handle table: every GDI object lives in a slot, and its handle encodes
// the slot, the object's kind and the slot's generation, so that a deleted,
// wrong-kind or made-up handle finds nothing. The table is bounded like
// GDI's per-process quota, and it is where creations are counted and, for
// tests, made to fail. One lock guards it, and each object keeps a hold
// count, as GDI's table does: the table holds every object, and a lookup
// holds what it finds for its thread until that thread has found a good
// many other objects (or ends). A host that breaks the threading rule may
// delete an object on one thread while a call on another draws with it; the
// object then goes only when the last hold does, so the other call draws
// into memory that is still there (a wrong picture at worst, never a crash).
#include "gdi/gdi_object.h"

#include <standin.h>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <new>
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

struct Slot {
  GdiObject *object = nullptr;
  uint32_t generation = 0;
};

// One word: taken by one atomic step and given back by one, the system
// asked only when a thread waits (a futex, as the C library's mutex is made,
// without its calls and kinds).
class TableLock {
public:
  void lock() {
    int free = 0;
    if (state_.compare_exchange_strong(free, 1, std::memory_order_acquire)) return;
    while (state_.exchange(2, std::memory_order_acquire) != 0) Futex(FUTEX_WAIT_PRIVATE, 2);
  }
  void unlock() {
    if (state_.exchange(0, std::memory_order_release) == 2) Futex(FUTEX_WAKE_PRIVATE, 1);
  }

private:
  void Futex(int op, int value) { syscall(SYS_futex, reinterpret_cast<int *>(&state_), op, value, nullptr, nullptr, 0); }
  std::atomic<int> state_{0};  // free, taken, taken with a thread waiting
};

struct Table {
  TableLock lock;
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;  // non-stock objects
  size_t creations = 0;
  size_t failAt = 0;  // creation number that fails; 0 = none
};

inline Table &TheTable() {
  static Table *table = new Table;  // outlives every static destructor that may delete objects
  return *table;
}

HGDIOBJ HandleOf(uint32_t slot, uint32_t generation, ObjectKind kind) {
  uint64_t value = kTag | (uint64_t(generation) << kGenerationShift) | (uint64_t(kind) << kKindShift) | slot;
  return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(value));
}

// Under the lock. Null when the table is full or has no memory; the caller
// then frees the object after the lock.
HGDIOBJ Insert(Table &table, std::unique_ptr<GdiObject> &object) {
  uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else if (table.slots.size() < kMaxSlots) {
    index = uint32_t(table.slots.size());
    try {
      table.slots.emplace_back();
    } catch (const std::bad_alloc &) {
      return nullptr;
    }
  } else {
    return nullptr;
  }
  Slot &slot = table.slots[index];
  slot.generation = (slot.generation + 1) & kGenerationMask;
  if (slot.generation == 0) slot.generation = 1;
  if (!object->stock) ++table.live;
  const ObjectKind kind = object->kind;
  slot.object = object.release();
  return HandleOf(index, slot.generation, kind);
}

// Under the lock: the slot a handle names, or null.
inline Slot *FindSlot(Table &table, HGDIOBJ handle) {
  const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
  if ((value & ~((kGenerationMask << kGenerationShift) | (kKindMask << kKindShift) | kSlotMask)) != kTag)
    return nullptr;
  const size_t index = size_t(value & kSlotMask);
  if (index >= table.slots.size()) return nullptr;
  Slot &slot = table.slots[index];
  const bool found = slot.object && slot.generation == ((value >> kGenerationShift) & kGenerationMask) &&
                     uint64_t(slot.object->kind) == ((value >> kKindShift) & kKindMask);
  return found ? &slot : nullptr;
}

// Under the lock; answers the object when its last hold went, to be freed
// outside it (a destructor may call back).
GdiObject *Release(GdiObject *object) { return --object->holds == 0 ? object : nullptr; }

// The objects this thread found most recently, each with one hold: enough
// for the few objects one call uses several times over (DeleteDC finds the
// DC and its four selections); the oldest hold goes when a new one comes.
// Plain data, so that it stays usable to the thread's very end; the holds go
// back through HoldsReaper, armed by the first.
struct ThreadHolds {
  static constexpr size_t kHolds = 16;
  GdiObject *held[kHolds];
  size_t last;
  bool armed;

  // Under the lock. A call finds the same few objects again and again: the
  // hint spares the walk, and a wrong one (another thread's) costs only it.
  bool Holds(GdiObject *object) {
    if (held[object->holdHint % kHolds] == object) return true;
    for (size_t i = 0; i < kHolds; ++i)
      if (held[i] == object) {
        object->holdHint = uint8_t(i);
        return true;
      }
    return false;
  }
  // Under the lock; answers an object to free.
  GdiObject *Add(GdiObject *object);
  // Under the lock; answers an object to free.
  GdiObject *Drop(GdiObject *object) {
    GdiObject *freed = nullptr;
    for (GdiObject *&h : held)
      if (h == object) freed = Release(std::exchange(h, nullptr));
    return freed;
  }
  void ReleaseAll() {
    Table &table = TheTable();
    for (GdiObject *&h : held) {
      GdiObject *freed = nullptr;
      {
        std::lock_guard<TableLock> guard(table.lock);
        if (h) freed = Release(std::exchange(h, nullptr));
      }
      delete freed;
    }
  }
};

thread_local ThreadHolds threadHolds;  // zero-initialised, trivially destroyed

struct HoldsReaper {
  ~HoldsReaper() { threadHolds.ReleaseAll(); }
};

GdiObject *ThreadHolds::Add(GdiObject *object) {
  if (!armed) {
    armed = true;  // once: holds taken while the reaper runs keep their objects
    thread_local HoldsReaper reaper;
    (void)reaper;
  }
  ++object->holds;
  last = (last + 1) % kHolds;
  object->holdHint = uint8_t(last);
  GdiObject *evicted = std::exchange(held[last], object);
  return evicted ? Release(evicted) : nullptr;
}

// Finds handles under one take of the lock, each found object held for the
// thread (stock objects live for the process and need no hold); what the
// holds push out is freed after the lock, since a destructor may call back.
class Finder {
 public:
  Finder() : table_(TheTable()), holds_(threadHolds) { table_.lock.lock(); }
  ~Finder() {
    table_.lock.unlock();
    for (size_t i = 0; i < pushedOut_; ++i) delete freed_[i];
  }
  Finder(const Finder &) = delete;
  Finder &operator=(const Finder &) = delete;

  GdiObject *Find(HGDIOBJ handle) {
    Slot *slot = FindSlot(table_, handle);
    if (!slot) return nullptr;
    GdiObject *object = slot->object;
    if (!object->stock && !holds_.Holds(object)) freed_[pushedOut_++] = holds_.Add(object);
    return object;
  }
  template <class T>
  T *Find(HGDIOBJ handle, ObjectKind kind) {
    GdiObject *object = Find(handle);
    return object && object->kind == kind ? static_cast<T *>(object) : nullptr;
  }

 private:
  Table &table_;
  ThreadHolds &holds_;
  GdiObject *freed_[6];  // one a find: a DC, its four selections and one more
  size_t pushedOut_ = 0;
};

}  // namespace

HGDIOBJ RegisterObject(std::unique_ptr<GdiObject> object) {
  Table &table = TheTable();
  std::lock_guard<TableLock> guard(table.lock);
  ++table.creations;
  if (table.failAt && table.creations == table.failAt) {
    table.failAt = 0;
    return nullptr;
  }
  return Insert(table, object);
}

HGDIOBJ RegisterStockObject(std::unique_ptr<GdiObject> object) {
  Table &table = TheTable();
  std::lock_guard<TableLock> guard(table.lock);
  object->stock = true;
  return Insert(table, object);
}

GdiObject *LookupObject(HGDIOBJ handle) { return Finder().Find(handle); }

DcObjects LookupDcWith(HDC hdc, unsigned uses, HGDIOBJ also) {
  Finder finder;
  DcObjects found;
  found.dc = finder.Find<DeviceContext>(hdc, ObjectKind::Dc);
  if (!found.dc) return found;
  const DeviceContext &dc = *found.dc;
  if (uses & kUseBitmap) found.bitmap = finder.Find<Bitmap>(dc.bitmap, ObjectKind::Bitmap);
  if (uses & kUsePen) found.pen = finder.Find<Pen>(dc.pen, ObjectKind::Pen);
  if (uses & kUseBrush) found.brush = finder.Find<Brush>(dc.brush, ObjectKind::Brush);
  if (uses & kUseFont) found.font = finder.Find<GdiObject>(dc.font, ObjectKind::Font);
  if (also) found.also = finder.Find(also);
  return found;
}

bool VisitObject(HGDIOBJ handle, const std::function<void(GdiObject &)> &visit) {
  Table &table = TheTable();
  std::lock_guard<TableLock> guard(table.lock);
  Slot *slot = FindSlot(table, handle);
  if (slot) visit(*slot->object);
  return slot != nullptr;
}

void DestroyObject(HGDIOBJ handle) {
  Table &table = TheTable();
  ThreadHolds &holds = threadHolds;
  GdiObject *byTable = nullptr, *byThread = nullptr;
  {
    std::lock_guard<TableLock> guard(table.lock);
    Slot *slot = FindSlot(table, handle);
    if (!slot) return;
    GdiObject *doomed = std::exchange(slot->object, nullptr);
    if (!doomed->stock) --table.live;
    table.freeSlots.push_back(uint32_t(slot - table.slots.data()));
    // The deleting thread gives its own hold up at once, so that a single
    // thread frees what it deletes when it deletes it.
    byThread = holds.Drop(doomed);
    byTable = Release(doomed);
  }
  delete byThread;
  delete byTable;
}

}  // namespace standin

using namespace standin;

size_t WINAPI StandInLiveObjectCount(void) {
  Table &table = TheTable();
  std::lock_guard<TableLock> guard(table.lock);
  return table.live;
}

size_t WINAPI StandInCreationCount(void) {
  Table &table = TheTable();
  std::lock_guard<TableLock> guard(table.lock);
  return table.creations;
}

void WINAPI StandInFailCreation(size_t n) {
  Table &table = TheTable();
  std::lock_guard<TableLock> guard(table.lock);
  table.failAt = n ? table.creations + n : 0;
}
