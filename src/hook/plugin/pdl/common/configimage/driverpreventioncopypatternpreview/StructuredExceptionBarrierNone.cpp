// Platforms without structured exceptions: the work runs as it is.
#include "StructuredExceptionBarrier.h"

void RunBehindStructuredExceptionBarrier(void (*work)(void *), void *context) { work(context); }
