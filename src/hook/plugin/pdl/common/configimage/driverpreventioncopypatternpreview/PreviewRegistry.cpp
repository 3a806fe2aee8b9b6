// One table for the whole module, locked because hosts may keep objects on
// several threads; the lock is held only for the lookup, never for a paint.
// A spin lock: it needs no allocation and nothing to free at unload.
#include "PreviewRegistry.h"

#include <atomic>
#include <map>
#include <thread>

namespace preview_registry {

namespace {

struct State {
  bool claimed = false;
  bool released = false;  // by a release that came while a paint held it
};

std::atomic_flag busy = ATOMIC_FLAG_INIT;
std::map<const void *, State> live;

class Held {
public:
  Held() {
    while (busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~Held() { busy.clear(std::memory_order_release); }
};

CopyPatternPreview *AsPreview(const void *pointer) {
  return static_cast<CopyPatternPreview *>(const_cast<void *>(pointer));
}

}  // namespace

void Add(CopyPatternPreview *preview) {
  const Held held;
  live.emplace(preview, State{});
}

CopyPatternPreview *Claim(const void *pointer) {
  const Held held;
  const auto found = live.find(pointer);
  if (found == live.end() || found->second.claimed || found->second.released) return nullptr;
  found->second.claimed = true;
  return AsPreview(pointer);
}

bool Unclaim(CopyPatternPreview *preview) {
  const Held held;
  const auto found = live.find(preview);
  if (found == live.end()) return false;
  if (found->second.released) {
    live.erase(found);
    return true;
  }
  found->second.claimed = false;
  return false;
}

CopyPatternPreview *Remove(const void *pointer) {
  const Held held;
  const auto found = live.find(pointer);
  if (found == live.end() || found->second.released) return nullptr;
  if (found->second.claimed) {
    found->second.released = true;
    return nullptr;
  }
  live.erase(found);
  return AsPreview(pointer);
}

}  // namespace preview_registry
