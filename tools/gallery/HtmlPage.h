// The static page that shows the contact sheet, with every tile's title,
// full settings (in UTF-8, which the sheet's own captions cannot show) and
// how many pixels the two builds differ in.
#pragma once

#include "GalleryManifest.h"

#include <string>
#include <vector>

struct TileComparison {
  long differing = 0;  // pixels not equal between the two builds
  long total = 0;
};

bool WriteHtmlPage(const std::string &path, const std::string &sheetFile, const std::vector<GalleryTile> &tiles,
                   const std::vector<TileComparison> &comparisons);
