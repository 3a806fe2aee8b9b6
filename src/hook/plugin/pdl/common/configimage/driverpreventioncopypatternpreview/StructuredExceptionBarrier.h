// Runs a piece of work so that a structured exception inside it (an access
// violation on a host's corrupt list, a division by zero) ends the work
// instead of the host. Where the platform has no structured exceptions the
// work simply runs. C++ exceptions thrown by the work pass through unchanged.
#pragma once

// True when the work returned; false when a structured exception ended it.
// The frames between the fault and here are gone without their destructors,
// so the caller settles what they held (CallLedger.h).
bool RunStoppingAtStructuredException(void (*work)(void *), void *context);

// The same, raising the fault as one of the classes of StructuredException.h
// on this side of the barrier, where the callers' handlers absorb it.
void RunBehindStructuredExceptionBarrier(void (*work)(void *), void *context);
