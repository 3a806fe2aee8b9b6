// The tool's reading of numbers must be the plug-in's: the same whole
// number for every text, whatever the user's decimal separator.
#include "NumberReading.h"

#include "Utf.h"
#include "settings/ParseSettingInt.h"

#include <gtest/gtest.h>

namespace {

// Widens byte by byte, which is right only for ASCII; a UTF-8 text of several bytes would come out
// as several wrong characters.
WideString Wide(const std::string &ascii) { return WideString(ascii.begin(), ascii.end()); }

// No expected numbers are written here: ParseSettingInt gives them. Both "12.5" and "12,5" are
// listed, so under either separator one is read with its fraction and the other stops early.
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

// The value is rounded, not cut: "12,5" gives 13 when the comma is the separator, but with a full
// stop reading ends at the comma and gives 12 with ",5" left. A number out of range still counts
// as whole; only inRange tells, and the value is then the lowest int.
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

// Measured with _wtof under Wine 8 (msvcrt): "\uXXXX45" read as 45 or 0. A
// settings file written by a Japanese interface may put U+3000 before a size.
struct SpaceRow {
  char16_t unit;
  bool skipped;
};
// The rows marked false look blank or have no width, yet they stop the reading like a letter
// would.
const SpaceRow kSpaceRows[] = {
    {0x0009, true},  {0x000A, true},  {0x000B, true},  {0x000C, true},  {0x000D, true},  {0x0020, true},
    {0x00A0, true},  {0x1680, true},  {0x2000, true},  {0x2001, true},  {0x2002, true},  {0x2003, true},
    {0x2004, true},  {0x2005, true},  {0x2006, true},  {0x2007, true},  {0x2008, true},  {0x2009, true},
    {0x200A, true},  {0x2028, true},  {0x2029, true},  {0x202F, true},  {0x205F, true},  {0x3000, true},
    {0x0085, false}, {0x180E, false}, {0x200B, false}, {0x200C, false}, {0x2060, false}, {0xFEFF, false},
};

// One unit makes a valid string only because no row holds half of a surrogate pair.
std::string Utf8(char16_t unit) { return Utf16ToUtf8(std::u16string(1, unit)); }

TEST(NumberReading, SkipsThePluginsWhiteSpaceBeforeANumber) {
  for (const SpaceRow &row : kSpaceRows) {
    const std::string c = Utf8(row.unit);
    // These characters are mostly invisible in a failure message, so the trace gives the code
    // point.
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(row.unit));
    const NumberReading plain = ReadSettingNumber(c + "45", u'.');
    // An unskipped character ends the reading before any digit: value 0, and the entire text left
    // in rest.
    EXPECT_EQ(plain.value, row.skipped ? 45 : 0);
    EXPECT_EQ(plain.anyDigits, row.skipped);
    EXPECT_EQ(plain.whole, row.skipped);
    EXPECT_EQ(plain.rest, row.skipped ? "" : c + "45");
    // A mixed run of blanks must be skipped to its end, and the sign after it still counts.
    EXPECT_EQ(ReadSettingNumber(c + c + " " + c + "-45", u'.').value, row.skipped ? -45 : 0);
    EXPECT_EQ(ReadSettingNumber(c + "12,5", u',').value, row.skipped ? 13 : 0);
    // Between the sign and the digits nothing is skipped.
    EXPECT_EQ(ReadSettingNumber("-" + c + "45", u'.').value, 0);
    // White space after the number stays in rest even where it leaves whole true, so an empty rest
    // is not the test for a whole number.
    const NumberReading trailing = ReadSettingNumber("45" + c, u'.');
    EXPECT_EQ(trailing.value, 45);
    EXPECT_EQ(trailing.whole, row.skipped);
    EXPECT_EQ(trailing.rest, c);
  }
}

}  // namespace
