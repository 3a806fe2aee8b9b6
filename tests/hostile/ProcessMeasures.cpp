// Windows measures; the Linux build has its stand-in's own counts instead.
#include "ProcessMeasures.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

// Reads a count from the environment and measures the process's committed private memory and its
// free GDI objects, both -1 off Windows. Only a positive count is taken: "abc" and "0" both come
// out of atoi as 0 and give the fallback.
int CountFromEnvironment(const char *name, int fallback) {
  const char *text = std::getenv(name);
  const int value = text ? std::atoi(text) : 0;
  return value > 0 ? value : fallback;
}

#ifdef _WIN32

long long CommittedPrivateBytes() {
  long long total = 0;
  MEMORY_BASIC_INFORMATION region{};
  // Steps from region to region; VirtualQuery fails past the last user address, which ends the
  // walk.
  for (const char *address = nullptr;
       VirtualQuery(address, &region, sizeof region) == sizeof region;
       address = static_cast<const char *>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += static_cast<long long>(region.RegionSize);
  }
  return total;
}

// Makes pens until GDI refuses, then deletes them all. Until then, creations elsewhere in the
// process can fail too.
long FreeGdiObjects() {
  std::vector<HGDIOBJ> made;
  made.reserve(70000);
  while (made.size() < 200000) {
    HGDIOBJ pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(made.size() & 0xFFFFFF));
    if (!pen) break;
    made.push_back(pen);
  }
  for (HGDIOBJ pen : made) DeleteObject(pen);
  return static_cast<long>(made.size());
}

#else

long long CommittedPrivateBytes() { return -1; }
long FreeGdiObjects() { return -1; }

#endif
