// The shared object's unload: the objects a host left alive are released,
// behind the exports' barrier, as the Windows module does at detach.
#include "ExportBarrier.h"
#include "PreviewRegistry.h"

__attribute__((destructor)) static void ReleaseObjectsLeftAlive() {
  Guarded(false, [] {
    preview_registry::ReleaseAll();
    return true;
  });
}
