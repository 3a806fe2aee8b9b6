// The counting allocator: the program's own malloc family, which glibc lets a
// program define, forwarding to glibc's and keeping the bytes in use. It
// sees FreeType's and fontconfig's allocations as well as operator new's.
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);
}

namespace {

std::atomic<size_t> inUse{0};
std::atomic<size_t> peak{0};

void *Counted(void *block) {
  if (!block) return block;
  const size_t now = inUse.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  size_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return block;
}

void Uncount(void *block) {
  if (block) inUse.fetch_sub(malloc_usable_size(block));
}

}  // namespace

namespace bench {

size_t HeapInUse() { return inUse.load(); }
size_t HeapPeak() { return peak.load(); }
void ResetHeapPeak() { peak.store(inUse.load()); }

}  // namespace bench

extern "C" {

void *malloc(size_t size) { return Counted(__libc_malloc(size)); }
void *calloc(size_t count, size_t size) { return Counted(__libc_calloc(count, size)); }
void free(void *block) {
  Uncount(block);
  __libc_free(block);
}
void *realloc(void *block, size_t size) {
  // Uncounted first: glibc may move or free the block.
  const size_t before = block ? malloc_usable_size(block) : 0;
  void *moved = __libc_realloc(block, size);
  if (!moved && size) return nullptr;  // the old block stays, and counted
  inUse.fetch_sub(before);
  return Counted(moved);
}
void *memalign(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
void *aligned_alloc(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
int posix_memalign(void **out, size_t alignment, size_t size) {
  void *block = __libc_memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = Counted(block);
  return 0;
}

}  // extern "C"
