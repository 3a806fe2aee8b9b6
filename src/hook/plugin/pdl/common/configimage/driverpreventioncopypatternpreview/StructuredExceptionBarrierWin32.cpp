// Windows: clang's __try/__except catches the structured exception. The
// runtime's per-thread translator hook is not used: the C++ runtime of this
// build never consults it, and installing it would reach into the host's
// own frames on that thread and outlive the library. The translation is made
// here instead, once the faulting frames are gone.
#include "StructuredExceptionBarrier.h"

#include "StructuredException.h"

namespace {

// Exceptions of the C++ runtime travel as structured exceptions with this
// code; they are left to the C++ handlers.
constexpr DWORD kCxxExceptionCode = 0x20474343;

// Filled only when a fault is caught: the barrier runs around every node of
// the host's list, and clearing a whole record each time cost more than the
// read it guards.
struct Fault {
  DWORD code = 0;
  EXCEPTION_RECORD record;
};

int Filter(EXCEPTION_POINTERS *information, Fault *fault) {
  if (!information || !information->ExceptionRecord) {
    fault->record = EXCEPTION_RECORD{};
    return EXCEPTION_EXECUTE_HANDLER;
  }
  if (information->ExceptionRecord->ExceptionCode == kCxxExceptionCode) return EXCEPTION_CONTINUE_SEARCH;
  fault->code = information->ExceptionRecord->ExceptionCode;
  fault->record = *information->ExceptionRecord;
  fault->record.ExceptionRecord = nullptr;
  return EXCEPTION_EXECUTE_HANDLER;
}

bool RunGuarded(void (*work)(void *), void *context, Fault *fault) {
  __try {
    work(context);
    return true;
  } __except (Filter(GetExceptionInformation(), fault)) {
    return false;
  }
}

}  // namespace

bool RunStoppingAtStructuredException(void (*work)(void *), void *context) {
  Fault fault;
  return RunGuarded(work, context, &fault);
}

void RunBehindStructuredExceptionBarrier(void (*work)(void *), void *context) {
  Fault fault;
  if (RunGuarded(work, context, &fault)) return;
  EXCEPTION_POINTERS information{&fault.record, nullptr};
  TranslateStructuredException(fault.code, &information);
}
