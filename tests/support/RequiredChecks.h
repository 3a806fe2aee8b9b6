// A check the machine cannot make is skipped with its reason, except where
// CTest's entry says the run provides for it (REQUIRE_<WHAT> set to 1):
// there a check that would drop out fails instead, so CI cannot go green
// on a set-up that lost the locale or the object count.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool RequiredHere(const char *variable) {
  const char *value = std::getenv(variable);
  return value && std::strcmp(value, "1") == 0;
}

// Ends the test: a failure where `variable` requires the check, else a skip.
#define SKIP_UNLESS_REQUIRED(variable, reason)                                       \
  do {                                                                              \
    if (RequiredHere(variable)) FAIL() << (reason) << ", though " variable " is set"; \
    GTEST_SKIP() << (reason);                                                        \
  } while (false)

// The leak checks: where the platform keeps no count of live drawing
// objects (LiveDrawingObjects() < 0).
#define SKIP_WITHOUT_OBJECT_COUNTS() \
  SKIP_UNLESS_REQUIRED("REQUIRE_OBJECT_COUNTS", "this platform does not count live drawing objects")
