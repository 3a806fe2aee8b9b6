// Reading the manifest; a line with the wrong number of fields is an error,
// since it means the script and this tool disagree.
#include "GalleryManifest.h"

#include "Utf8System.h"

#include <sstream>

namespace {

// Reads the whole manifest into memory, then cuts it into lines and each line into tab-separated
// fields, one tile a line. The first malformed line drops all tiles read so far, so a caller gets
// either the full list or an error.
std::vector<std::string> SplitTabs(const std::string &line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

}  // namespace

std::vector<GalleryTile> ReadGalleryManifest(const std::string &path, std::string &error) {
  FILE *file = OpenFileUtf8(path, "rb");
  if (!file) {
    error = "cannot open manifest " + path;
    return {};
  }
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  std::vector<GalleryTile> tiles;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // The file is opened in binary mode, so the carriage return of a CRLF ending is still here and
    // would otherwise end up in the last file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitTabs(line);
    // getline yields no field after a final tab, so a line with an empty last field counts as
    // three.
    if (fields.size() != 4) {
      error =
          path + ":" + std::to_string(number) + ": want 4 tab-separated fields, got " + std::to_string(fields.size());
      return {};
    }
    tiles.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  error.clear();
  return tiles;
}
