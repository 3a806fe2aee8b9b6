// The resident set from /proc/self: statm's second field in pages, and
// status's VmHWM for the peak.
#include "ProcessMemory.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace bench {

size_t ProcessMemory() {
  std::FILE *file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0;
  unsigned long size = 0, resident = 0;
  const bool read = std::fscanf(file, "%lu %lu", &size, &resident) == 2;
  std::fclose(file);
  return read ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

size_t ProcessMemoryPeak() {
  std::FILE *file = std::fopen("/proc/self/status", "r");
  if (!file) return 0;
  char line[256];
  unsigned long kib = 0;
  while (std::fgets(line, sizeof line, file))
    if (std::sscanf(line, "VmHWM: %lu kB", &kib) == 1) break;
  std::fclose(file);
  return size_t(kib) * 1024;
}

}  // namespace bench
