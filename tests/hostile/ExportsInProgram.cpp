// The exports compiled into this program, with the module's own allocator
// on Windows, so that tests can paint through the real export path with
// preview objects of their own making and see every block a call makes.
#include "Exports.cpp"
#ifdef _WIN32
#include "CallLedgerAllocator.cpp"
#endif
