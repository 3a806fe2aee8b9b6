// One set for the whole module, locked because hosts may keep objects on
// several threads; the lock is held only for the lookup, never for a paint.
// A spin lock: it needs no allocation and nothing to free at unload.
#include "PreviewRegistry.h"

#include <atomic>
#include <set>
#include <thread>

namespace preview_registry {

namespace {

std::atomic_flag busy = ATOMIC_FLAG_INIT;
std::set<const void *> live;

class Held {
public:
  Held() {
    while (busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~Held() { busy.clear(std::memory_order_release); }
};

}  // namespace

void Add(CopyPatternPreview *preview) {
  const Held held;
  live.insert(preview);
}

CopyPatternPreview *Find(const void *pointer) {
  const Held held;
  return live.count(pointer) ? static_cast<CopyPatternPreview *>(const_cast<void *>(pointer)) : nullptr;
}

CopyPatternPreview *Remove(const void *pointer) {
  const Held held;
  return live.erase(pointer) ? static_cast<CopyPatternPreview *>(const_cast<void *>(pointer)) : nullptr;
}

}  // namespace preview_registry
