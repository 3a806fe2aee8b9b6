// What a host process has spent, measured the ways that work under Wine:
// committed private memory summed over VirtualQuery's regions, and the GDI
// objects still to be had, counted by making pens until GDI refuses one
// (Wine answers 0 to the usual counters).
#pragma once

#include <cstddef>

// Bytes of committed private memory; -1 where the platform cannot tell.
long long CommittedPrivateBytes();

// GDI objects the process could still make; -1 where not counted this way.
long FreeGdiObjects();

// A count that a measuring run may raise through the environment (the
// figures of a longer run come from the same test); fallback otherwise.
int CountFromEnvironment(const char *name, int fallback);
