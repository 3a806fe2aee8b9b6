// Private bytes as the sum of the committed private regions of the address
// space, walked with VirtualQuery.
#include "ProcessMemory.h"

#include <windows.h>

namespace bench {

size_t ProcessMemory() {
  size_t committed = 0;
  const char *address = nullptr;
  MEMORY_BASIC_INFORMATION region;
  while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
    const char *next = static_cast<const char *>(region.BaseAddress) + region.RegionSize;
    if (next <= address) break;
    address = next;
  }
  return committed;
}

size_t ProcessMemoryPeak() { return 0; }

}  // namespace bench
