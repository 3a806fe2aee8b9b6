// Runs a piece of work so that a structured exception inside it (an access
// violation on a host's corrupt list, a division by zero) comes out as a C++
// exception of the classes in StructuredException.h, raised on this side of
// the barrier where the callers' handlers absorb it. Where the platform has
// no structured exceptions the work simply runs.
#pragma once

// Raises the translated exception after the faulting work has been left;
// C++ exceptions thrown by the work pass through unchanged.
void RunBehindStructuredExceptionBarrier(void (*work)(void *), void *context);
