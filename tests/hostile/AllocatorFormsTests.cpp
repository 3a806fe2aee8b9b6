// Windows: every form of operator new and delete that C++ offers goes
// through the module's allocator: a block made while a call is open is the
// call's (the ledger counts it) and leaves the count when it is deleted,
// through the delete of the same form; aligned blocks keep their alignment;
// and a fault frees the blocks of each form that the call still holds.
#include "CallLedger.h"
#include "ExportBarrier.h"
#include "ProcessMeasures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <new>

#ifdef _WIN32

// The sized forms, which this compiler declares only under
// -fsized-deallocation; the module defines them all the same.
void operator delete(void *, std::size_t) noexcept;
void operator delete[](void *, std::size_t) noexcept;
void operator delete(void *, std::size_t, std::align_val_t) noexcept;
void operator delete[](void *, std::size_t, std::align_val_t) noexcept;

namespace {

constexpr std::size_t kBytes = 1000;
constexpr std::align_val_t kAlignment{256};

bool Aligned(const void *block, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

struct Form {
  const char *name;
  void *(*make)();
  void (*drop)(void *);
  std::size_t alignment;
};

// Called as a new-expression would call them, each with its own delete.
const Form kForms[] = {
    {"new", [] { return ::operator new(kBytes); }, [](void *p) { ::operator delete(p); }, 16},
    {"new[]", [] { return ::operator new[](kBytes); }, [](void *p) { ::operator delete[](p); }, 16},
    {"new nothrow", [] { return ::operator new(kBytes, std::nothrow); },
     [](void *p) { ::operator delete(p, std::nothrow); }, 16},
    {"new[] nothrow", [] { return ::operator new[](kBytes, std::nothrow); },
     [](void *p) { ::operator delete[](p, std::nothrow); }, 16},
    {"new, sized delete", [] { return ::operator new(kBytes); }, [](void *p) { ::operator delete(p, kBytes); }, 16},
    {"new[], sized delete[]", [] { return ::operator new[](kBytes); },
     [](void *p) { ::operator delete[](p, kBytes); }, 16},
    {"aligned new", [] { return ::operator new(kBytes, kAlignment); },
     [](void *p) { ::operator delete(p, kAlignment); }, 256},
    {"aligned new[]", [] { return ::operator new[](kBytes, kAlignment); },
     [](void *p) { ::operator delete[](p, kAlignment); }, 256},
    {"aligned new nothrow", [] { return ::operator new(kBytes, kAlignment, std::nothrow); },
     [](void *p) { ::operator delete(p, kAlignment, std::nothrow); }, 256},
    {"aligned new[] nothrow", [] { return ::operator new[](kBytes, kAlignment, std::nothrow); },
     [](void *p) { ::operator delete[](p, kAlignment, std::nothrow); }, 256},
    {"aligned new, sized delete", [] { return ::operator new(kBytes, kAlignment); },
     [](void *p) { ::operator delete(p, kBytes, kAlignment); }, 256},
    {"aligned new[], sized delete[]", [] { return ::operator new[](kBytes, kAlignment); },
     [](void *p) { ::operator delete[](p, kBytes, kAlignment); }, 256},
};

TEST(AllocatorForms, EachFormIsCountedByTheCallAndLeavesWithItsDelete) {
  for (const Form &form : kForms) {
    SCOPED_TRACE(form.name);
    call_ledger::Call call;
    void *block = form.make();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Aligned(block, form.alignment));
    EXPECT_EQ(call_ledger::BlocksHeld(), 1u) << "the call holds the block";
    static_cast<volatile char *>(block)[kBytes - 1] = 1;
    form.drop(block);
    EXPECT_EQ(call_ledger::BlocksHeld(), 0u) << "deleted, it leaves the call";
  }
}

// An over-aligned type goes through the aligned forms by itself.
struct alignas(64) Wide {
  char bytes[200];
};

TEST(AllocatorForms, OverAlignedTypesUseTheAlignedForms) {
  call_ledger::Call call;
  Wide *one = new Wide();
  Wide *many = new Wide[3]();
  EXPECT_TRUE(Aligned(one, 64));
  EXPECT_TRUE(Aligned(many, 64));
  EXPECT_EQ(call_ledger::BlocksHeld(), 2u);
  delete one;
  delete[] many;
  EXPECT_EQ(call_ledger::BlocksHeld(), 0u);
}

[[gnu::noinline]] int AccessViolation() {
  volatile int *nowhere = nullptr;
  return *nowhere;
}

// The ledger frees what a faulting call still holds: for an aligned block
// that is the C runtime's block it lies in, not the block itself (freeing
// that would corrupt the heap, or lose the memory).
TEST(AllocatorForms, AFaultFreesTheBlocksOfEveryForm) {
  constexpr std::size_t kLarge = 1u << 20;
  const long long before = CommittedPrivateBytes();
  for (int round = 0; round < 64; ++round) {
    const int answer = Guarded(7, [] {
      for (const Form &form : kForms) {
        void *block = form.make();
        static_cast<volatile char *>(block)[0] = 1;
      }
      void *large = ::operator new(kLarge, std::align_val_t{4096});
      static_cast<volatile char *>(large)[kLarge - 1] = 1;
      new Wide[2];
      return AccessViolation();
    });
    ASSERT_EQ(answer, 7);
  }
  const long long grown = CommittedPrivateBytes() - before;
  std::printf("64 faults, each holding a block of every form and an aligned MiB: committed memory grew %lld KiB\n",
              grown >> 10);
  EXPECT_LT(grown, 8ll << 20);
}

}  // namespace

#endif
