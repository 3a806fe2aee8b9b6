// A settings file as the dialog takes it in: as the plug-in would hold it,
// and filled in over a base (the defaults, or nothing).
#pragma once

#include "Setting.h"

#include <vector>

// Each setting under the renderer's name; of two names for one setting (a
// host name and the renderer's), the one that sorts first, which is the
// one the plug-in keeps. Names the plug-in does not read stay as given.
std::vector<Setting> AsThePluginHoldsThem(const std::vector<Setting> &settings);

// `base` with every setting of `file` put in, by the renderer's name: the
// file fills in only what it names.
std::vector<Setting> FillIn(const std::vector<Setting> &base, const std::vector<Setting> &file);
