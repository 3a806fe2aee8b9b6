// Replaces every form of the global operator new and delete (plain, array,
// nothrow, aligned, sized). Only one thread allocates while a test runs, so
// plain counters do.
#include "AllocationFailure.h"

#include <cstdlib>
#include <cstring>
#include <new>

#ifndef _WIN32
#include <dlfcn.h>
#include <execinfo.h>
#endif

namespace allocation_failure {

namespace {

size_t count = 0;
size_t failAt = 0;
bool failed = false;
long long live = 0;

#ifndef _WIN32
bool classifying = false;  // allocations made while asking are not the library's

bool InModule(void *address, const char *name) {
  Dl_info info{};
  return dladdr(address, &info) && info.dli_fname && std::strstr(info.dli_fname, name);
}

// The block was asked for by the stand-in, directly or through the shared
// C++ runtime's own members (std::string's, for one).
bool ForStandIn(void *caller) {
  if (InModule(caller, "libplatform")) return true;
  if (!InModule(caller, "libstdc++")) return false;
  void *frames[24];
  const int depth = backtrace(frames, 24);
  int i = 0;
  while (i < depth && !InModule(frames[i], "libstdc++")) ++i;  // this file's frames
  while (i < depth && InModule(frames[i], "libstdc++")) ++i;   // the runtime's
  return i < depth && InModule(frames[i], "libplatform");
}

// backtrace loads the unwinder on first use, which allocates: done once
// before any count.
const bool unwinderLoaded = [] {
  void *frames[1];
  return backtrace(frames, 1) >= 0;
}();

bool LibraryAllocation(void *caller) {
  if (classifying) return false;
  classifying = true;
  const bool library = !ForStandIn(caller);
  classifying = false;
  return library;
}
#else
bool LibraryAllocation(void *) { return true; }
#endif

// Null for the allocation chosen to fail, as for a heap that is full.
void *Allocate(size_t size, size_t alignment, void *caller) {
  if (LibraryAllocation(caller) && ++count == failAt) {
    failAt = 0;
    failed = true;
    return nullptr;
  }
  if (size == 0) size = 1;
  void *block = nullptr;
#ifdef _WIN32
  block = alignment ? _aligned_malloc(size, alignment) : std::malloc(size);
#else
  if (alignment) {
    if (posix_memalign(&block, alignment < sizeof(void *) ? sizeof(void *) : alignment, size) != 0) block = nullptr;
  } else {
    block = std::malloc(size);
  }
#endif
  if (block) ++live;
  return block;
}

void Release(void *block, bool aligned) {
  if (!block) return;
  --live;
#ifdef _WIN32
  if (aligned) return _aligned_free(block);
#endif
  (void)aligned;
  std::free(block);
}

void *AllocateOrThrow(size_t size, size_t alignment, void *caller) {
  void *block = Allocate(size, alignment, caller);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

void FailAllocation(size_t n) {
  count = 0;
  failAt = n;
  failed = false;
}

size_t AllocationCount() { return count; }
bool Failed() { return failed; }
long long LiveAllocations() { return live; }

}  // namespace allocation_failure

using allocation_failure::Allocate;
using allocation_failure::AllocateOrThrow;
using allocation_failure::Release;
using std::align_val_t;
using std::nothrow_t;

#define CALLER __builtin_return_address(0)

void *operator new(size_t size) { return AllocateOrThrow(size, 0, CALLER); }
void *operator new[](size_t size) { return AllocateOrThrow(size, 0, CALLER); }
void *operator new(size_t size, const nothrow_t &) noexcept { return Allocate(size, 0, CALLER); }
void *operator new[](size_t size, const nothrow_t &) noexcept { return Allocate(size, 0, CALLER); }
void *operator new(size_t size, align_val_t alignment) { return AllocateOrThrow(size, size_t(alignment), CALLER); }
void *operator new[](size_t size, align_val_t alignment) { return AllocateOrThrow(size, size_t(alignment), CALLER); }
void *operator new(size_t size, align_val_t alignment, const nothrow_t &) noexcept {
  return Allocate(size, size_t(alignment), CALLER);
}
void *operator new[](size_t size, align_val_t alignment, const nothrow_t &) noexcept {
  return Allocate(size, size_t(alignment), CALLER);
}

void operator delete(void *block) noexcept { Release(block, false); }
void operator delete[](void *block) noexcept { Release(block, false); }
void operator delete(void *block, size_t) noexcept { Release(block, false); }
void operator delete[](void *block, size_t) noexcept { Release(block, false); }
void operator delete(void *block, const nothrow_t &) noexcept { Release(block, false); }
void operator delete[](void *block, const nothrow_t &) noexcept { Release(block, false); }
void operator delete(void *block, align_val_t) noexcept { Release(block, true); }
void operator delete[](void *block, align_val_t) noexcept { Release(block, true); }
void operator delete(void *block, size_t, align_val_t) noexcept { Release(block, true); }
void operator delete[](void *block, size_t, align_val_t) noexcept { Release(block, true); }
void operator delete(void *block, align_val_t, const nothrow_t &) noexcept { Release(block, true); }
void operator delete[](void *block, align_val_t, const nothrow_t &) noexcept { Release(block, true); }
