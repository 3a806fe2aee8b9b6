// The test program's own global operator new and delete: the library's
// allocations are counted, and one chosen allocation can be made to fail as
// the runtime fails it (std::bad_alloc, or null from the nothrow forms). The
// library is linked into this program, so its allocations pass through here.
//
// On Linux the stand-in, which plays Windows, allocates through here too;
// Windows' own services draw on heaps of their own and report a shortage as
// a failed call, so the stand-in's allocations are neither counted nor
// failed (the creation-failure sweep stands for those).
#pragma once

#include <cstddef>

namespace allocation_failure {

// Makes the library's allocation number n, counted from this call (1 = the
// next one), fail; 0 turns the failure off. Either way the count restarts.
void FailAllocation(size_t n);

// The library's allocations since the last FailAllocation call.
size_t AllocationCount();

// Whether the chosen allocation has failed yet.
bool Failed();

// Blocks allocated and not yet freed, over the whole program.
long long LiveAllocations();

}  // namespace allocation_failure
