// Platforms without structured exceptions: the work runs as it is.
#include "StructuredExceptionBarrier.h"

bool RunStoppingAtStructuredException(void (*work)(void *), void *context) {
  work(context);
  return true;
}

void RunBehindStructuredExceptionBarrier(void (*work)(void *), void *context) { work(context); }
