// The host's setting list, copied into a map while the host's call lasts.
#pragma once

#include "driverpreventioncopypatternpreview.h"
#include "settings/SettingsMap.h"

// Walks the list from head: nodes without a name or a value are skipped, the
// first value of a name wins. A failure while copying a node (no memory, or
// a node the host left unreadable) ends the walk with the pairs taken so far,
// and so does a list that comes round to a node it has already visited.
SettingsMap ReadHostSettingList(const SettingNode *head);
