// Setting texts to numbers, for the full-stop and the comma locale. CTest
// runs this program once per locale (the environment picks it) and says
// which separator that locale must give, so neither run can pass vacuously.
#include "settings/ParseSettingInt.h"

#include "RequiredChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Only the first character of the variable counts. When it is unset, empty or begins with anything
// but a comma, the full stop is expected.
WCHAR ExpectedSeparator() {
  const char *expected = std::getenv("EXPECT_DECIMAL_SEPARATOR");
  return expected && *expected == ',' ? TEXT(',') : TEXT('.');
}

// The two answers differ only where the comma decides: "12,5" stops at the comma and gives 12
// under the full stop, but is 12.5 under the comma and rounds to 13.
struct Case {
  const WCHAR *text;
  int withFullStop;
  int withComma;
};

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The range is checked after
// rounding: 2147483647.4 still fits, while 2147483647.5 would become 2147483648 and gives INT_MIN.
// A full stop is read as the decimal point under the comma locale too.
const Case kCases[] = {
    {TEXT(""), 0, 0},
    {TEXT("abc"), 0, 0},
    {TEXT("  45deg"), 45, 45},
    {TEXT("12.5"), 13, 13},
    {TEXT("12,5"), 12, 13},
    {TEXT("-12.5"), -13, -13},
    {TEXT("0.5"), 1, 1},
    {TEXT("-0.5"), -1, -1},
    {TEXT("0.49"), 0, 0},
    {TEXT("-0.49"), 0, 0},
    {TEXT("1e2"), 100, 100},
    {TEXT("1,234.5"), 1, 1},
    {TEXT("2.5"), 3, 3},
    {TEXT("-2.5"), -3, -3},
    {TEXT("+7"), 7, 7},
    {TEXT("\t\n 8"), 8, 8},
    {TEXT("2147483647.4"), 2147483647, 2147483647},
    {TEXT("2147483647.5"), INT_MIN, INT_MIN},
    {TEXT("1e10"), INT_MIN, INT_MIN},
    {TEXT("-2147483648.4"), INT_MIN, INT_MIN},
    {TEXT("-2147483648.5"), INT_MIN, INT_MIN},
    {TEXT("-1e300"), INT_MIN, INT_MIN},
    {TEXT("1e99999999999"), INT_MIN, INT_MIN},
    {TEXT("1e-99999999999"), 0, 0},
    {TEXT("3e"), 3, 3},
    {TEXT(".5"), 1, 1},
    {TEXT("5."), 5, 5},
    {TEXT("-"), 0, 0},
    {TEXT("0x10"), 0, 0},
    {TEXT("inf"), 0, 0},
};

TEST(ParseSettingInt, ReadsTheTableInThisLocale) {
  const WCHAR separator = GetLocaleDecimalSeparator();
  ASSERT_EQ(separator, ExpectedSeparator());
  for (const Case &c : kCases) {
    const int expected = separator == TEXT(',') ? c.withComma : c.withFullStop;
    // c has to stay a reference into kCases: its address less the start of the table is the row's
    // index, counted from 0.
    EXPECT_EQ(ParseSettingInt(c.text), expected) << "text #" << (&c - kCases);
  }
}

// A host may run under a German C locale; the conversion must not follow it.
TEST(ParseSettingInt, IgnoresTheProcessCLocale) {
  // A null answer means the locale is not installed and the old one still holds, so the second
  // spelling is tried.
  const char *applied = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (!applied) applied = std::setlocale(LC_NUMERIC, "German_Germany");
  const int fullStop = ParseSettingInt(TEXT("12.5"));
  // Put back before any check, because the skip below leaves the test and the C locale belongs to
  // the whole process.
  std::setlocale(LC_NUMERIC, "C");
  if (!applied) SKIP_UNLESS_REQUIRED("REQUIRE_GERMAN_LOCALE", "no German C locale on this machine");
  EXPECT_EQ(fullStop, 13);
}

// Each text holds over a million units, in a different place each time: digits that overflow,
// leading spaces, zeros after the point and zeros before the number.
TEST(ParseSettingInt, LongTextsEndInTime) {
  const WideString digits(1 << 20, TEXT('9'));
  EXPECT_EQ(ParseSettingInt(digits), INT_MIN);
  EXPECT_EQ(ParseSettingInt(WideString(1 << 20, TEXT(' ')) + TEXT("42")), 42);
  EXPECT_EQ(ParseSettingInt(TEXT("0.") + WideString(1 << 20, TEXT('0')) + TEXT("6")), 0);
  EXPECT_EQ(ParseSettingInt(WideString(1 << 20, TEXT('0')) + TEXT("17.5")), 18);
}

// The third text has two points; the second one ends the number, leaving 1.234.
TEST(ReadNeutralDouble, KeepsPrecision) {
  EXPECT_DOUBLE_EQ(ReadNeutralDouble(TEXT("12.25e1")), 122.5);
  EXPECT_DOUBLE_EQ(ReadNeutralDouble(TEXT("-0.001")), -0.001);
  EXPECT_DOUBLE_EQ(ReadNeutralDouble(TEXT("1.234.5")), 1.234);
}

}  // namespace
