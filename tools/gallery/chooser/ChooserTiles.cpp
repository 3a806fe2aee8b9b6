// The tiles file is read line by line; the settings lines of each block go
// through the settings-file reader, so they follow the same rules as the
// files the preview tool takes.
#include "ChooserTiles.h"

#include "SettingsFile.h"
#include "Utf8System.h"

#include <cstdio>
#include <sstream>

namespace {

bool ReadText(const std::string &path, std::string &text) {
  FILE *file = OpenFileUtf8(path, "rb");
  if (!file) return false;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return true;
}

bool WriteText(const std::string &path, const std::string &text) {
  FILE *file = OpenFileUtf8(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

std::string TwoDigits(size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<std::string> Split(const std::string &line, char separator) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
  return fields;
}

// The base, then the tile's own settings over it; empty values removed.
void Complete(ChooserTile &tile, const std::vector<Setting> &base, const std::vector<Setting> &own) {
  std::vector<Setting> all = base;
  for (const Setting &setting : own) {
    PutSetting(all, setting);
    tile.ownNames.push_back(setting.name);
  }
  for (const Setting &setting : all)
    if (!setting.value.empty()) tile.settings.push_back(setting);
}

}  // namespace

std::string SettingsFileOf(const std::string &id) { return "settings/" + id + ".txt"; }

std::vector<ChooserTile> ReadChooserTiles(const std::string &path, std::string &error) {
  std::string text;
  if (!ReadText(path, text)) {
    error = "cannot read " + path;
    return {};
  }
  std::vector<ChooserTile> tiles;
  std::vector<Setting> base;
  std::string group, block;
  bool baseRead = false;
  size_t open = 0;  // the tile whose lines are being read, plus one; 0 for none
  // The lines read so far belong to the open tile, or before everything to the base.
  // A block starts with a blank line for each line above it, so that the
  // settings reader names a wrong line by its number in the file.
  const auto finish = [&](int line) {
    std::vector<Setting> own;
    const std::string problem = ParseSettingsText(block, own);
    if (!problem.empty() && error.empty()) error = path + ": " + problem;
    if (open) {
      Complete(tiles[open - 1], base, own);
    } else if (!baseRead) {
      base = own;
    } else if (!own.empty() && error.empty()) {
      error = path + ": settings before line " + std::to_string(line) + " belong to no tile";
    }
    baseRead = true;
    open = 0;
    block.assign(line, '\n');
  };
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool heading = line.rfind("== ", 0) == 0;
    const bool title = line.size() > 2 && line.front() == '[' && line.back() == ']';
    if (!heading && !title) {
      block += line + "\n";
      continue;
    }
    finish(number);
    if (heading) {
      group = line.substr(3);
      continue;
    }
    tiles.push_back({TwoDigits(tiles.size() + 1), group, line.substr(1, line.size() - 2), {}, {}});
    open = tiles.size();
  }
  finish(number + 1);
  if (tiles.empty() && error.empty()) error = path + " holds no tile";
  return error.empty() ? tiles : std::vector<ChooserTile>{};
}

bool WriteChooserTiles(const std::string &folder, const std::vector<ChooserTile> &tiles, std::string &error) {
  std::string list;
  for (const ChooserTile &tile : tiles) {
    std::string settings = "# " + tile.group + ": " + tile.title + "\n";
    for (const Setting &setting : tile.settings) settings += setting.name + "=" + setting.value + "\n";
    const std::string path = folder + "/" + SettingsFileOf(tile.id);
    if (!WriteText(path, settings)) {
      error = "cannot write " + path;
      return false;
    }
    std::string own;
    for (const std::string &name : tile.ownNames) own += (own.empty() ? "" : " ") + name;
    list += tile.id + "\t" + tile.group + "\t" + tile.title + "\t" + own + "\n";
  }
  if (WriteText(folder + "/tiles.tsv", list)) return true;
  error = "cannot write " + folder + "/tiles.tsv";
  return false;
}

std::vector<ChooserTile> ReadWrittenTiles(const std::string &folder, std::string &error) {
  std::string list;
  if (!ReadText(folder + "/tiles.tsv", list)) {
    error = "cannot read " + folder + "/tiles.tsv (run the expand step first)";
    return {};
  }
  std::vector<ChooserTile> tiles;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 3) continue;
    ChooserTile tile{fields[0], fields[1], fields[2], {}, fields.size() > 3 ? Split(fields[3], ' ') : std::vector<std::string>{}};
    const std::string problem = ReadSettingsFile(folder + "/" + SettingsFileOf(tile.id), tile.settings);
    if (!problem.empty()) {
      error = problem;
      return {};
    }
    tiles.push_back(std::move(tile));
  }
  return tiles;
}
