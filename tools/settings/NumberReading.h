// How the plug-in reads a number setting, told back to the person who wrote
// it: the whole number it makes of the text and whether the text was all
// number. The same rules as the plug-in's: the user's decimal separator or a
// full stop, the plug-in's own white space skipped first, reading stopping at
// the first character that does not fit, halves rounded away from zero.
#pragma once

#include <string>

struct NumberReading {
  int value = 0;          // what the plug-in uses
  bool anyDigits = false; // false: the text holds no number at all
  bool whole = true;      // the text is the number, white space aside
  bool inRange = true;    // false: beyond 32 bits, read as -2147483648
  std::string rest;       // what reading stopped at
};

// `separator` is the user's decimal separator, one UTF-16 code unit.
NumberReading ReadSettingNumber(const std::string &text, char16_t separator);

// The user's decimal separator as the plug-in asks the platform for it.
char16_t UserDecimalSeparator();
