// The colour and density words as numbers: colours as 0x00RRGGBB (not
// COLORREF order), densities as the percent of the colour mixed over the page.
#pragma once

#include "settings/SettingsMap.h"

#include <cstdint>
#include <map>

using WordTable = std::map<WideString, uint32_t>;

extern const WordTable ColorTable;
extern const WordTable DensityTable;
