// The preview's placeholder text for each text type that stands for print
// job data; any other type shows the user's own text.
#pragma once

#include "settings/SettingsMap.h"

#include <map>

extern const std::map<WideString, WideString> TextTypeTable;
