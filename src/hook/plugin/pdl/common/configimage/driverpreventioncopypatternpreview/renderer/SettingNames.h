// The setting names the renderer looks up at every paint, each made once: a
// name longer than a short string holds would otherwise take a heap block at
// each lookup. Made at first use inside a paint, after the paint's ledger
// has been told to keep what is made, so a fault never frees one.
#pragma once

#include "settings/SettingsMap.h"

template <const WCHAR *Name>
const WideString &SettingName() {
  static const WideString name(Name);
  return name;
}
