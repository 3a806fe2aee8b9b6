// The module's global operator new and delete on Windows, every form of
// them (plain, array, nothrow, aligned, sized): each block carries a ledger
// header, so that a structured fault frees what the faulting call
// allocated. The C++ runtime is linked into the DLL, so every allocation of
// the module, the runtime's own containers included, comes through here;
// the host's allocations never do.
#include "CallLedger.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

using call_ledger::Block;

// The header keeps the block at the 16-byte alignment new promises.
static_assert(sizeof(Block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0, "header size");

// The header sits right before the block; above the default alignment the
// C runtime's block starts earlier, and the header says where.
void *Allocate(std::size_t size, std::size_t alignment) noexcept {
  if (alignment < __STDCPP_DEFAULT_NEW_ALIGNMENT__) alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  const std::size_t slack = alignment - __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  if (size > static_cast<std::size_t>(-1) - sizeof(Block) - slack) return nullptr;
  void *origin = std::malloc(size + sizeof(Block) + slack);
  if (!origin) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(origin) + sizeof(Block);
  const std::uintptr_t aligned = (start + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
  Block *block = reinterpret_cast<Block *>(aligned) - 1;
  block->origin = origin;
  call_ledger::Track(block);
  return block + 1;
}

void Free(void *pointer) noexcept {
  if (pointer) call_ledger::Free(static_cast<Block *>(pointer) - 1);
}

void *AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void *pointer = Allocate(size, alignment);
  if (!pointer) throw std::bad_alloc();
  return pointer;
}

constexpr std::size_t kPlain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

}  // namespace

void *operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void *operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return Allocate(size, kPlain); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return Allocate(size, kPlain); }
void *operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void *operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept {
  return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void *pointer) noexcept { Free(pointer); }
void operator delete[](void *pointer) noexcept { Free(pointer); }
void operator delete(void *pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void *pointer, std::size_t) noexcept { Free(pointer); }
void operator delete(void *pointer, const std::nothrow_t &) noexcept { Free(pointer); }
void operator delete[](void *pointer, const std::nothrow_t &) noexcept { Free(pointer); }
void operator delete(void *pointer, std::align_val_t) noexcept { Free(pointer); }
void operator delete[](void *pointer, std::align_val_t) noexcept { Free(pointer); }
void operator delete(void *pointer, std::size_t, std::align_val_t) noexcept { Free(pointer); }
void operator delete[](void *pointer, std::size_t, std::align_val_t) noexcept { Free(pointer); }
void operator delete(void *pointer, std::align_val_t, const std::nothrow_t &) noexcept { Free(pointer); }
void operator delete[](void *pointer, std::align_val_t, const std::nothrow_t &) noexcept { Free(pointer); }
