// One card a tile: the picture the plug-in painted, its title and its full
// settings as NAME=VALUE lines (the tile's own in dark ink, the base's in
// grey), captions drawn through the platform's GDI. And one sheet a group:
// its cards side by side under the group's name.
#pragma once

#include "ChooserTiles.h"
#include "RgbPicture.h"

#include <string>
#include <vector>

RgbPicture MakeCard(const ChooserTile &tile, const RgbPicture &picture, const std::string &build);

RgbPicture MakeGroupSheet(const std::string &group, const std::vector<const RgbPicture *> &cards, int columns);
