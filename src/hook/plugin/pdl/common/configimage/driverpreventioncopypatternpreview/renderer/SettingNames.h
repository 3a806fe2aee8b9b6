// The setting names and value words the renderer looks up at every paint,
// made with the rest of the vocabulary when the module loads: a word longer
// than a short string
// holds would otherwise take a heap block at each lookup, and a block made
// inside a paint belongs to that paint, so a fault in it would free a word
// kept for the next one.
#pragma once

#include "settings/SettingsMap.h"

template <const WCHAR *Name>
inline const WideString kSettingName{Name};

template <const WCHAR *Name>
const WideString &SettingName() {
  return kSettingName<Name>;
}
