// The module's global operator new and delete on Windows: each block carries
// a ledger header, so that a structured fault frees what the faulting call
// allocated. The C++ runtime is linked into the DLL, so every allocation of
// the module, the runtime's own containers included, comes through here;
// the host's allocations never do.
#include "CallLedger.h"

#include <cstdlib>
#include <new>

namespace {

// The header keeps the block at the 16-byte alignment new promises.
static_assert(sizeof(call_ledger::Block) == 16, "header size");

void *Allocate(std::size_t size) noexcept {
  if (size > static_cast<std::size_t>(-1) - sizeof(call_ledger::Block)) return nullptr;
  auto *block = static_cast<call_ledger::Block *>(std::malloc(size + sizeof(call_ledger::Block)));
  if (!block) return nullptr;
  call_ledger::Track(block);
  return block + 1;
}

void Free(void *pointer) noexcept {
  if (!pointer) return;
  auto *block = static_cast<call_ledger::Block *>(pointer) - 1;
  call_ledger::Untrack(block);
  std::free(block);
}

void *AllocateOrThrow(std::size_t size) {
  void *pointer = Allocate(size);
  if (!pointer) throw std::bad_alloc();
  return pointer;
}

}  // namespace

void *operator new(std::size_t size) { return AllocateOrThrow(size); }
void *operator new[](std::size_t size) { return AllocateOrThrow(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return Allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return Allocate(size); }
void operator delete(void *pointer) noexcept { Free(pointer); }
void operator delete[](void *pointer) noexcept { Free(pointer); }
void operator delete(void *pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void *pointer, std::size_t) noexcept { Free(pointer); }
void operator delete(void *pointer, const std::nothrow_t &) noexcept { Free(pointer); }
void operator delete[](void *pointer, const std::nothrow_t &) noexcept { Free(pointer); }
