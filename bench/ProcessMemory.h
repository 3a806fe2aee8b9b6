// The memory a host's process holds, in bytes, as each system counts it
// best: on Linux the resident set (and its peak); on Windows the committed
// private regions summed with VirtualQuery, since under Wine 8
// GetProcessMemoryInfo answers 0.
#pragma once

#include <cstddef>

namespace bench {

size_t ProcessMemory();
size_t ProcessMemoryPeak();  // 0 where the system keeps no peak

}  // namespace bench
