// The floating-point environment the library computes in, whatever the host
// runs with: every exception masked, round to nearest, on both the x87 unit
// and SSE. Set for the life of the object and the host's own environment,
// flags included, given back when it ends.
#pragma once

#include <cstdint>

class FloatingPointEnvironment {
public:
  FloatingPointEnvironment();
  ~FloatingPointEnvironment();
  FloatingPointEnvironment(const FloatingPointEnvironment &) = delete;
  FloatingPointEnvironment &operator=(const FloatingPointEnvironment &) = delete;

private:
  alignas(16) uint8_t x87_[28];  // FNSTENV image: control, status, tags
  uint32_t mxcsr_ = 0;
};
