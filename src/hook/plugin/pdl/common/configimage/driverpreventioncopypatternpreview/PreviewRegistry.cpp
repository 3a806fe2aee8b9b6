// One table for the whole module, locked because hosts may keep objects on
// several threads. The lock is held for the lookup alone: nothing under it
// allocates, frees or calls out, so no fault can come while it is held. An
// entry is made before the lock is taken and freed after it is let go.
// A spin lock: it needs no allocation and nothing to free at unload.
#include "PreviewRegistry.h"

#include "CopyPatternPreview.h"

#include <atomic>
#include <map>
#include <thread>

namespace preview_registry {

namespace {

struct State {
  bool claimed = false;
  bool released = false;  // by a release that came while a paint held it
};

using Table = std::map<const void *, State>;

std::atomic_flag busy = ATOMIC_FLAG_INIT;
Table live;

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

// The object's blocks are the call's while it goes, so a fault in its
// destruction frees the rest of them.
void Destroy(CopyPatternPreview *preview) {
  call_ledger::GiveBack(preview->blocks());
  delete preview;
}

// Takes the entry off the table, or marks it for the paint that holds it.
// The taken entry is freed by the caller, once the lock is let go.
Table::node_type TakeUnlessClaimed(Table::iterator found) {
  if (found->second.claimed) {
    found->second.released = true;
    return {};
  }
  return live.extract(found);
}

}  // namespace

void Add(CopyPatternPreview *preview) {
  Table entry;
  entry.emplace(preview, State{});
  Table::node_type node = entry.extract(entry.begin());
  const Held held;
  live.insert(std::move(node));
}

CopyPatternPreview *Claim(const void *pointer) {
  const Held held;
  const auto found = live.find(pointer);
  if (found == live.end() || found->second.claimed || found->second.released) return nullptr;
  found->second.claimed = true;
  return AsPreview(pointer);
}

void Unclaim(CopyPatternPreview *preview) {
  Table::node_type ended;
  {
    const Held held;
    const auto found = live.find(preview);
    if (found == live.end()) return;
    if (!found->second.released) {
      found->second.claimed = false;
      return;
    }
    ended = live.extract(found);
  }
  Destroy(preview);
}

void Release(const void *pointer) {
  Table::node_type ended;
  {
    const Held held;
    const auto found = live.find(pointer);
    if (found == live.end() || found->second.released) return;
    ended = TakeUnlessClaimed(found);
  }
  if (ended) Destroy(AsPreview(pointer));
}

void ReleaseAll() {
  for (;;) {
    Table::node_type ended;
    {
      const Held held;
      auto found = live.begin();
      while (found != live.end() && found->second.claimed) ++found;
      if (found == live.end()) return;
      ended = live.extract(found);
    }
    Destroy(AsPreview(ended.key()));
  }
}

}  // namespace preview_registry
