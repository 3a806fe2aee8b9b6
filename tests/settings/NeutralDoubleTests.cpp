// The neutral conversion reads short numbers by exact arithmetic: each must
// come out as the correctly rounded double, bit for bit what the standard
// library's locale-independent reading gives for the same text, on both
// sides of the bounds where exact arithmetic stops (15 digits, 1e22).
#include "settings/ParseSettingInt.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

double Reference(const std::string &text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

WideString Wide(const std::string &text) { return WideString(text.begin(), text.end()); }

void ExpectSameBits(const std::string &text) {
  const double read = ReadNeutralDouble(Wide(text)), expected = Reference(text);
  EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " for " << expected;
}

TEST(NeutralDouble, TextsAtTheBoundsOfExactReading) {
  for (const char *text : {"0.1", "0.3", "2.675", "1e22", "1e23", "9007199254740993", "999999999999999",
                           "9999999999999999", "123456789012345e-22", "123456789012345e-23", "0.000000000000000000001",
                           "4.35", "1.15", "2147483647.5", "-2147483648.5", "8.589973e9", "5e-324", "1.7976931348623157e308"})
    ExpectSameBits(text);
}

// Deterministic draws: 1 to 17 digits with the point anywhere, exponents
// from -25 to 25, both signs.
TEST(NeutralDouble, ManyShortNumbersReadCorrectlyRounded) {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 33;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = next() % 2 ? "-" : "";
    const int digits = 1 + int(next() % 17);
    const int point = int(next() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) text += '.';
      text += char('0' + next() % 10);
    }
    const int exponent = int(next() % 51) - 25;
    if (exponent) text += "e" + std::to_string(exponent);
    ExpectSameBits(text);
    if (HasFailure()) return;
  }
}

}  // namespace
