// Setting texts to whole numbers: the user's decimal separator or a full
// stop, read by the rules of the neutral C locale, rounded half away from
// zero.
#pragma once

#include "settings/SettingsMap.h"

// The first code unit of the user's LOCALE_SDECIMAL, "." when unreadable.
WCHAR GetLocaleDecimalSeparator();

// Never fails: text that is no number gives 0 (or its leading number), a
// result outside the 32-bit range gives INT_MIN, and a failure inside gives 0.
int ParseSettingInt(const WideString &text);

// The conversion step alone: the longest leading decimal number of text,
// as the C runtime's wide-to-double conversion reads it in the C locale.
double ReadNeutralDouble(const WideString &text);
