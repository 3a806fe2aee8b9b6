// One card a tile: the picture the plug-in painted, a detail of it painted
// larger when its text is too small to read, its title, why its text
// leaves the page when it does so by design, and its full settings as
// NAME=VALUE lines (the tile's own in dark ink, the base's in grey),
// captions drawn through the platform's GDI. And one sheet a group: its
// cards side by side under the group's name. Which build painted them is
// the page's to say, not the card's.
#pragma once

#include "ChooserTiles.h"
#include "RgbPicture.h"

#include <string>
#include <vector>

// Why the tile's text leaves the page, for a tile that does so by design
// (a turned text placed at an edge); empty for every other tile.
std::vector<std::string> CardNotes(const ChooserTile &tile);

// `detail` is the same settings painted larger, or empty.
RgbPicture MakeCard(const ChooserTile &tile, const RgbPicture &picture, const RgbPicture &detail);

RgbPicture MakeGroupSheet(const std::string &group, const std::vector<const RgbPicture *> &cards, int columns);
