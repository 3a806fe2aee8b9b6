// The settings of one paint: setting name to value, both UTF-16, ordered by
// code unit and looked up exactly. Whoever fills one inserts without
// overwriting, so the first value stored under a name stays.
#pragma once

#include <windows.h>

#include <map>
#include <string>

using WideString = std::basic_string<WCHAR>;
using SettingsMap = std::map<WideString, WideString>;
