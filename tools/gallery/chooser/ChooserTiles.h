// The chooser's tiles: read from the tiles file (groups, a base, each
// tile's own settings), each tile's full settings written as a settings
// file of its own, and the list of tiles kept beside them for the later
// steps.
#pragma once

#include "Setting.h"

#include <string>
#include <vector>

struct ChooserTile {
  std::string id;     // "01", "02", ...: the file names of the tile
  std::string group;
  std::string title;
  std::vector<Setting> settings;      // the full list, base included, empty values gone
  std::vector<std::string> ownNames;  // the names the tile itself sets
};

// Empty `error` on success; otherwise it names the file and line.
std::vector<ChooserTile> ReadChooserTiles(const std::string &path, std::string &error);

// FOLDER/settings/ID.txt for each tile and FOLDER/tiles.tsv; false with `error`.
bool WriteChooserTiles(const std::string &folder, const std::vector<ChooserTile> &tiles, std::string &error);

// The tiles as written, settings read back from their files.
std::vector<ChooserTile> ReadWrittenTiles(const std::string &folder, std::string &error);

std::string SettingsFileOf(const std::string &id);  // relative to the folder
