// The barrier around every export. On entry the library's floating-point
// environment replaces the host's and a call ledger opens; C++ exceptions end
// in a catch-all, structured exceptions at the barrier, where the ledger then
// settles what the skipped frames owed, each release behind its own guard.
// This frame itself is never skipped, so the host gets the neutral answer
// and its floating-point environment back, whatever happened.
#pragma once

#include "CallLedger.h"
#include "FloatingPointEnvironment.h"
#include "StructuredExceptionBarrier.h"

template <class Result, class Work>
Result Guarded(Result neutral, Work work) {
  FloatingPointEnvironment environment;
  call_ledger::Call call;
  if (call.failed()) return neutral;
  struct Context {
    Work *work;
    Result result;
  } context{&work, neutral};
  try {
    const bool returned = RunStoppingAtStructuredException([](void *opaque) {
      auto *current = static_cast<Context *>(opaque);
      current->result = (*current->work)();
    }, &context);
    if (returned) return context.result;
  } catch (...) {
    return neutral;
  }
  call.ReleaseAfterFault();
  return neutral;
}
