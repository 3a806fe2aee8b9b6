// The host's setting names ("pdcc_preventioncopypattern_" + a renderer name)
// and the renderer names they stand for. Names not in it pass unchanged.
#pragma once

#include "settings/SettingsMap.h"

#include <map>

extern const std::map<WideString, WideString> HostKeyTable;

// The host map with its names translated; when two host names end up under
// one renderer name, the one that sorts first wins.
SettingsMap TranslateHostSettings(const SettingsMap &hostSettings);

// The same on the map itself: entries are moved under their new names, not
// copied, so translating costs a lookup per table name, whatever the size
// of the map.
void TranslateHostSettingsInPlace(SettingsMap &settings);
