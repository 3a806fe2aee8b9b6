// The white space skipped before a number, a row per character, as the C
// runtime's wide conversion skipped it under Wine: a settings file written by
// a Japanese interface may put an ideographic space before the size. On the
// Windows build the same runtime is at hand, and every code unit is checked
// against it.
#include "settings/ParseSettingInt.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <cmath>
#include <cstdlib>
#endif

namespace {

struct Row {
  char16_t unit;
  bool skipped;
};

// Measured with _wtof under Wine 8 (msvcrt): "\uXXXX45" read as 45 or 0.
const Row kRows[] = {
    {0x0009, true},  {0x000A, true},  {0x000B, true},  {0x000C, true},  {0x000D, true},  {0x0020, true},
    {0x00A0, true},  {0x1680, true},  {0x2000, true},  {0x2001, true},  {0x2002, true},  {0x2003, true},
    {0x2004, true},  {0x2005, true},  {0x2006, true},  {0x2007, true},  {0x2008, true},  {0x2009, true},
    {0x200A, true},  {0x2028, true},  {0x2029, true},  {0x202F, true},  {0x205F, true},  {0x3000, true},
    // Blank-looking characters that it does not skip.
    {0x0008, false}, {0x000E, false}, {0x001C, false}, {0x001F, false}, {0x0085, false}, {0x180E, false},
    {0x200B, false}, {0x200C, false}, {0x2060, false}, {0x2420, false}, {0x3164, false}, {0xFEFF, false},
    {0xFF10, false},  // a full-width zero is no digit either
};

WideString Text(std::initializer_list<char16_t> units) {
  WideString text;
  for (char16_t unit : units) text.push_back(static_cast<WCHAR>(unit));
  return text;
}

TEST(LeadingSpace, SkippedAsTheRuntimeSkipsThem) {
  for (const Row &row : kRows) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(row.unit));
    const char16_t c = row.unit;
    EXPECT_EQ(ParseSettingInt(Text({c, u'4', u'5'})), row.skipped ? 45 : 0);
    EXPECT_EQ(ParseSettingInt(Text({c, c, u' ', c, u'-', u'4', u'5'})), row.skipped ? -45 : 0);
    EXPECT_EQ(ParseSettingInt(Text({c, u'1', u'2', u'.', u'5'})), row.skipped ? 13 : 0);
    // Between the sign and the digits nothing is skipped.
    EXPECT_EQ(ParseSettingInt(Text({u'-', c, u'4', u'5'})), 0);
  }
}

#ifdef _WIN32
// The Windows build carries the runtime whose reading is the rule: every
// code unit before "45" reads as _wtof reads it, rounded half away from zero.
TEST(LeadingSpace, EveryCodeUnitReadsAsTheRuntimeReadsIt) {
  int mismatches = 0;
  for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
    const WCHAR text[] = {static_cast<WCHAR>(unit), L'4', L'5', 0};
    const double read = _wtof(text);
    const int expected = static_cast<int>(read > 0 ? read + 0.5 : read - 0.5);
    if (ParseSettingInt(text) != expected && ++mismatches <= 10)
      ADD_FAILURE() << "U+" << std::hex << unit << std::dec << ": " << ParseSettingInt(text) << " for " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
