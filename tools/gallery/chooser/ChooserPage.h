// The chooser's page: the tiles by group, one image a tile (its card)
// linking to its settings file, and, when the Windows build's cards are
// there, a switch between the Linux build and the Windows build under Wine.
// No scripts: the switch is a checkbox and a style rule.
#pragma once

#include "ChooserTiles.h"

#include <string>
#include <vector>

bool WriteChooserPage(const std::string &path, const std::vector<ChooserTile> &tiles, bool withWindows);
