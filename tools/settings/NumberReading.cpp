// The neutral grammar of numbers: [sign] digits [. digits] [(e|E) [sign]
// digits], read from UTF-8 text whose first decimal separator stands for ".".
#include "NumberReading.h"

#include "Utf.h"
#include "settings/ParseSettingInt.h"

#include <windows.h>

#include <charconv>
#include <climits>
#include <cmath>

namespace {

// The plug-in's own conversion says what it skips before a number, so that
// the two never drift apart: a unit is skipped when it, then "-1", reads as
// -1 (a digit, sign or point there would not).
bool IsSkippedBeforeNumber(char16_t unit) {
  const WideString probe = {static_cast<WCHAR>(unit), static_cast<WCHAR>('-'), static_cast<WCHAR>('1')};
  return ReadNeutralDouble(probe) == -1.0;
}

// Past the run of such white space at text[i...], in UTF-8 bytes.
size_t SkipSpaces(const std::string &text, size_t i) {
  const std::u16string rest = Utf8ToUtf16(text.substr(i));
  size_t units = 0;
  while (units < rest.size() && IsSkippedBeforeNumber(rest[units])) ++units;
  return i + Utf16ToUtf8(rest.substr(0, units)).size();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(const std::string &text, size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// The end of the number that starts at `i`, or `i` when none does.
size_t NumberEnd(const std::string &text, size_t i, bool &anyDigits) {
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t integral = i;
  i = SkipDigits(text, i);
  anyDigits = i > integral;
  if (i < text.size() && text[i] == '.') {
    const size_t fraction = i + 1;
    const size_t end = SkipDigits(text, fraction);
    anyDigits = anyDigits || end > fraction;
    if (anyDigits) i = end;
  }
  if (!anyDigits) return start;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t digits = SkipDigits(text, j);
    if (digits > j) i = digits;
  }
  return i;
}

}  // namespace

NumberReading ReadSettingNumber(const std::string &original, char16_t separator) {
  std::string text = original;
  const std::string mark = Utf16ToUtf8(std::u16string(1, separator));
  const size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), ".");
  NumberReading reading;
  const size_t start = SkipSpaces(text, 0);
  const size_t end = NumberEnd(text, start, reading.anyDigits);
  // White space after the number is as harmless as before it.
  reading.whole = reading.anyDigits && SkipSpaces(text, end) == text.size();
  reading.rest = text.substr(end);
  if (!reading.anyDigits) return reading;
  double value = 0;
  const std::from_chars_result result = std::from_chars(text.data() + start + (text[start] == '+'), text.data() + end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small reads as 0; too large, as the largest double of its sign.
    const size_t exponent = text.find_first_of("eE", start);
    const bool tiny = exponent < end && exponent + 1 < end && text[exponent + 1] == '-';
    value = tiny ? 0.0 : text[start] == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  value += value > 0 ? 0.5 : -0.5;
  reading.inRange = value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0;
  reading.value = reading.inRange ? static_cast<int>(value) : INT_MIN;
  return reading;
}

char16_t UserDecimalSeparator() {
  const LCID locale = GetUserDefaultLCID();
  WCHAR buffer[8] = {};
  if (GetLocaleInfoW(locale, LOCALE_SDECIMAL, buffer, 8) == 0) return u'.';
  return static_cast<char16_t>(buffer[0]);
}
