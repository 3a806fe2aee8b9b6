// Windows: a host that reaches into a loaded module's own import table, so
// that a real access violation is raised at the Nth call the module makes
// to GDI, USER or the C runtime's allocator, on one thread, before the
// called function runs. Every such call is counted and logged (which import
// call n was); the objects the module makes and the blocks it allocates are
// kept track of, so that what a call left behind can be told exactly.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace import_hooks {

// Read by the generated stubs: keep the layout.
struct Control {
  volatile int64_t armed;     // calls count only while not 0
  volatile uint32_t thread;   // and only on this thread
  uint32_t unused;
  volatile int64_t count;     // calls counted since the last Arm
  volatile int64_t faultAt;   // call numbers (from 1) that fault; 0 for none
  volatile int64_t faultAt2;
  int64_t spare[3];
  uint32_t log[65536];        // the import of each call counted
};
static_assert(offsetof(Control, count) == 16 && offsetof(Control, log) == 64, "layout the stubs read");

// Hooks every import of the module from GDI32, USER32 and msvcrt's malloc,
// calloc, realloc and free. False when the module's table cannot be read.
bool Install(HMODULE module);

// Counting on the calling thread from now on; faults at the given calls.
void Arm(int64_t faultAt, int64_t faultAt2 = 0);
// Stops counting; the number of calls counted since Arm.
int64_t Disarm();
// The name of the import of call n (from 1), as logged.
std::string ImportOfCall(int64_t n);

// What the module holds now that it did not hold at the last Mark: drawing
// objects it made and did not delete (screen DCs it did not give back
// included), and blocks it allocated and did not free.
void Mark();
struct Held {
  size_t objects = 0;
  size_t blocks = 0;
};
Held SinceMark();

}  // namespace import_hooks

#endif
