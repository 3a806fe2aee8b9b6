// The tool's reading of numbers must be the plug-in's: the same whole
// number for every text, whatever the user's decimal separator.
#include "NumberReading.h"

#include "settings/ParseSettingInt.h"

#include <gtest/gtest.h>

namespace {

WideString Wide(const std::string &ascii) { return WideString(ascii.begin(), ascii.end()); }

TEST(NumberReading, GivesThePluginsNumber) {
  const char *const texts[] = {"", "abc", "  45deg", "12.5", "12,5", "-12.5", "0.5", "-0.5", "0.49", "-0.49",
                               "1e2", "1,234.5", "2147483647.5", "2147483647.49", "-2147483648.5", "-2147483648.49",
                               "1e999", "-1e999", "1e-999", ".5", "-.5", "5.", ".", "+7", "+-7", "1e", "1e+", "1e+2x",
                               "0x10", "inf", "nan", " \t36 ", "99999999999", "-", "--1", "3,7", "0,5"};
  const char16_t separator = UserDecimalSeparator();
  for (const char *text : texts)
    EXPECT_EQ(ReadSettingNumber(text, separator).value, ParseSettingInt(Wide(text))) << '"' << text << '"';
}

struct Reading {
  const char *text;
  char16_t separator;
  int value;
  bool whole;
  bool inRange;
  const char *rest;
};

TEST(NumberReading, SaysWhereReadingStopped) {
  const Reading cases[] = {
      {"45", u'.', 45, true, true, ""},        {"45abc", u'.', 45, false, true, "abc"},
      {" 36 ", u'.', 36, true, true, " "},     {"abc", u'.', 0, false, true, "abc"},
      {"12,5", u'.', 12, false, true, ",5"},   {"12,5", u',', 13, true, true, ""},
      {"1e2", u'.', 100, true, true, ""},      {"1e", u'.', 1, false, true, "e"},
      {"99999999999", u'.', -2147483647 - 1, true, false, ""},
      {"", u'.', 0, false, true, ""},
  };
  for (const Reading &c : cases) {
    const NumberReading reading = ReadSettingNumber(c.text, c.separator);
    EXPECT_EQ(reading.value, c.value) << c.text;
    EXPECT_EQ(reading.whole, c.whole) << c.text;
    EXPECT_EQ(reading.inRange, c.inRange) << c.text;
    EXPECT_EQ(reading.rest, c.rest) << c.text;
  }
}

}  // namespace
