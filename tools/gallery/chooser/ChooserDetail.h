// A tile whose text is too small to read on its card gets a detail: the
// middle of the page painted again, a whole number of times larger, so
// that the text reads at the size the tile sets.
#pragma once

#include "ChooserTiles.h"

// The em height, in pixels, from which a card's text reads.
constexpr double kReadableEm = 14.0;

// How many times larger the detail is painted for a picture of that size:
// 1 for a tile whose text reads already (or has no size), up to 8.
int DetailZoom(const ChooserTile &tile, int pictureWidth, int pictureHeight);
