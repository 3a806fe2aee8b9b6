// Geometry turns doubles into pixels by truncation toward zero. Absurd
// settings can give doubles beyond the 32-bit range (or NaN), where a plain
// conversion is undefined; these clamp instead.
#pragma once

#include <windows.h>

#include <climits>
#include <cmath>
#include <cstdint>

inline LONG TruncateToLong(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<LONG>(value);
}

inline LONG CeilToLong(double value) { return TruncateToLong(std::ceil(value)); }

// Integer sums and differences of pixel values, clamped to the 32-bit range.
inline LONG ClampToLong(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<LONG>(value);
}
