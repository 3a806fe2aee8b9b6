// Counts the heap in use by the whole process, every library included, and
// its peak since the last reset: the measure of what one paint holds at most.
#pragma once

#include <cstddef>

namespace bench {

size_t HeapInUse();
size_t HeapPeak();
void ResetHeapPeak();  // the peak starts again from what is in use now

}  // namespace bench
