// The one conversion from setting text to number. The C runtime's own
// conversion follows the process's C locale, which a host may have set to a
// comma locale, so the number is read here by the neutral rules and handed to
// from_chars, which is locale-independent on both builds.
#include "settings/ParseSettingInt.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

WCHAR GetLocaleDecimalSeparator() {
  try {
    const LCID locale = GetUserDefaultLCID();
    const int needed = GetLocaleInfoW(locale, LOCALE_SDECIMAL, nullptr, 0);
    if (needed <= 0) return TEXT('.');
    // A separator is a character or two, read at every conversion: the
    // buffer is the call's own unless a locale asks for more.
    WCHAR local[16] = {};
    std::vector<WCHAR> large;
    WCHAR *buffer = local;
    if (static_cast<size_t>(needed) > std::size(local)) {
      large.assign(static_cast<size_t>(needed), 0);
      buffer = large.data();
    }
    if (GetLocaleInfoW(locale, LOCALE_SDECIMAL, buffer, needed) == 0) return TEXT('.');
    return buffer[0];
  } catch (...) {
    return TEXT('.');
  }
}

namespace {

// The white space that the C runtime's wide conversion skips before a
// number, as measured under Wine: the ASCII blanks, the no-break space and
// the other space separators, and the line and paragraph separators, in
// code unit order. Not U+0085, U+180E, U+200B or U+FEFF, and none after the
// sign.
constexpr WCHAR kLeadingSpaces[] = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
    0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

bool IsSpace(WCHAR c) { return std::binary_search(std::begin(kLeadingSpaces), std::end(kLeadingSpaces), c); }
bool IsDigit(WCHAR c) { return c >= '0' && c <= '9'; }

// Appends the run of digits at text[i...] and returns where it ends.
size_t TakeDigits(const WideString &text, size_t i, std::string &out) {
  while (i < text.size() && IsDigit(text[i])) out.push_back(static_cast<char>(text[i++]));
  return i;
}

// Decimal digits beyond these say nothing more to a double; they are dropped
// (and counted in the exponent) so that a text of any length reads in time
// and memory bounded by this figure.
constexpr size_t kSignificantDigits = 800;

// [sign] digits [. digits] [(e|E) [sign] digits], the C library's grammar
// without its hexadecimal, infinity and NaN forms, which no setting writes.
struct NeutralNumber {
  bool negative = false;
  std::string mantissa;   // digits only, leading zeros dropped
  long long exponent = 0; // power of ten applied to the mantissa
};

bool ReadNumber(const WideString &text, NeutralNumber &number) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  // The digits on both sides of the point in one string, read at every
  // conversion of a paint: no second string to join them.
  std::string digits;
  i = TakeDigits(text, i, digits);
  size_t fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    const size_t integralDigits = digits.size();
    i = TakeDigits(text, i + 1, digits);
    fractionDigits = digits.size() - integralDigits;
  }
  if (digits.empty()) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    long long exponent = 0;
    bool any = false;
    for (; j < text.size() && IsDigit(text[j]); ++j, any = true)
      if (exponent < 100000000) exponent = exponent * 10 + (text[j] - '0');
    if (any) number.exponent = negativeExponent ? -exponent : exponent;
  }
  number.exponent -= static_cast<long long>(fractionDigits);
  const size_t firstNonZero = digits.find_first_not_of('0');
  digits.erase(0, firstNonZero == std::string::npos ? digits.size() : firstNonZero);
  if (digits.size() > kSignificantDigits) {
    number.exponent += static_cast<long long>(digits.size() - kSignificantDigits);
    digits.resize(kSignificantDigits);
  }
  number.mantissa = std::move(digits);
  return true;
}

// Up to 15 digits make a whole number that a double holds exactly, and so
// are the powers of ten up to 1e22: one multiplication or division of the
// two is the correctly rounded value, which is what every setting's text
// reads as, with no detour through a written-out string.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool ReadExactly(const NeutralNumber &number, double &value) {
  if (number.mantissa.size() > 15 || number.exponent > 22 || number.exponent < -22) return false;
  uint64_t whole = 0;
  for (char digit : number.mantissa) whole = whole * 10 + static_cast<uint64_t>(digit - '0');
  const double power = kExactPowersOfTen[number.exponent < 0 ? -number.exponent : number.exponent];
  value = number.exponent < 0 ? static_cast<double>(whole) / power : static_cast<double>(whole) * power;
  return true;
}

double ToDouble(const NeutralNumber &number) {
  if (number.mantissa.empty()) return number.negative ? -0.0 : 0.0;
  double exact = 0.0;
  if (ReadExactly(number, exact)) return number.negative ? -exact : exact;
  // Decimal exponent of the leading digit decides overflow and underflow
  // before from_chars sees an exponent it cannot hold.
  const long long magnitude = number.exponent + static_cast<long long>(number.mantissa.size());
  if (magnitude > 400) return number.negative ? -HUGE_VAL : HUGE_VAL;
  if (magnitude < -400) return number.negative ? -0.0 : 0.0;
  const std::string written = number.mantissa + "e" + std::to_string(number.exponent);
  double value = 0.0;
  const auto result = std::from_chars(written.data(), written.data() + written.size(), value);
  if (result.ec == std::errc::result_out_of_range) value = magnitude > 0 ? HUGE_VAL : 0.0;
  return number.negative ? -value : value;
}

}  // namespace

double ReadNeutralDouble(const WideString &text) {
  NeutralNumber number;
  if (!ReadNumber(text, number)) return 0.0;
  return ToDouble(number);
}

int ParseSettingInt(const WideString &text) {
  try {
    WideString copy = text;
    const size_t separator = copy.find(GetLocaleDecimalSeparator());
    if (separator != WideString::npos) copy[separator] = TEXT('.');
    const double value = ReadNeutralDouble(copy);
    const double rounded = value > 0 ? value + 0.5 : value - 0.5;
    // The range is tested first and only a value held inside it is ever
    // converted: the compiler may convert before it branches, and converting
    // an out-of-range double raises the invalid exception, which a host may
    // have unmasked.
    const bool inRange = rounded > -2147483649.0 && rounded < 2147483648.0;
    if (!inRange) return INT_MIN;
    const double held = std::fmin(std::fmax(rounded, -2147483648.0), 2147483647.0);
    return static_cast<int>(held);
  } catch (...) {
    return 0;
  }
}
