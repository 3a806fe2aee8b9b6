// The gallery's view for choosing a pattern, in three steps around the
// preview tool, which paints each tile in between:
//
//   chooser expand TILES FOLDER    FOLDER/settings/NN.txt and FOLDER/tiles.tsv
//   chooser details FOLDER WxH     "NN ZOOM" for each tile whose text needs a detail
//                                  painted ZOOM times larger, as NN-detail-BUILD.png
//   chooser cards FOLDER BUILD     FOLDER/pictures/NN-BUILD.png (and NN-detail-BUILD.png)
//                                  -> FOLDER/cards/NN-BUILD.png and FOLDER/sheets/group-G-BUILD.png
//   chooser page FOLDER            FOLDER/index.html
//
// The cards step runs in each build, so that the Windows build's captions
// are drawn by Windows's GDI (Wine's).
#include "ChooserCards.h"
#include "ChooserDetail.h"
#include "ChooserPage.h"
#include "ChooserTiles.h"
#include "PictureReading.h"
#include "PngFile.h"
#include "Utf8System.h"

#include <cstdio>

namespace {

const char kUsage[] =
    "usage: chooser expand TILES FOLDER | chooser details FOLDER WxH | chooser cards FOLDER BUILD |\n"
    "       chooser page FOLDER\n";

int Fail(const std::string &message, int status) {
  std::fprintf(stderr, "chooser: %s\n", message.c_str());
  return status;
}

// Five to seven cards a row, as few gaps in the last row as can be.
int ColumnsFor(size_t count) {
  if (count < 5) return static_cast<int>(count);
  int best = 7;
  size_t fewest = count;
  for (size_t columns = 7; columns >= 5; --columns) {
    const size_t gaps = (columns - count % columns) % columns;
    if (gaps < fewest) {
      fewest = gaps;
      best = static_cast<int>(columns);
    }
  }
  return best;
}

int Cards(const std::string &folder, const std::string &build) {
  std::string error;
  const std::vector<ChooserTile> tiles = ReadWrittenTiles(folder, error);
  if (!error.empty()) return Fail(error, 2);
  std::vector<RgbPicture> cards;
  for (const ChooserTile &tile : tiles) {
    const std::string picturePath = folder + "/pictures/" + tile.id + "-" + build + ".png";
    const RgbPicture picture = ReadPicture(picturePath, error);
    if (!error.empty()) return Fail(error, 3);
    const std::string detailPath = folder + "/pictures/" + tile.id + "-detail-" + build + ".png";
    FILE *probe = OpenFileUtf8(detailPath, "rb");
    if (probe) std::fclose(probe);
    const RgbPicture detail = probe ? ReadPicture(detailPath, error) : RgbPicture();
    if (!error.empty()) return Fail(error, 3);
    cards.push_back(MakeCard(tile, picture, detail));
    const std::string cardPath = folder + "/cards/" + tile.id + "-" + build + ".png";
    if (!WritePngFile(cardPath, cards.back(), error)) return Fail(error, 4);
  }
  int group = 0;
  for (size_t first = 0; first < tiles.size();) {
    size_t end = first;
    std::vector<const RgbPicture *> members;
    while (end < tiles.size() && tiles[end].group == tiles[first].group) members.push_back(&cards[end++]);
    const std::string sheetPath = folder + "/sheets/group-" + std::to_string(++group) + "-" + build + ".png";
    if (!WritePngFile(sheetPath, MakeGroupSheet(tiles[first].group, members, ColumnsFor(members.size())), error))
      return Fail(error, 4);
    first = end;
  }
  return 0;
}

int Details(const std::string &folder, const std::string &size) {
  int width = 0, height = 0;
  char tail = 0;
  if (std::sscanf(size.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 || height <= 0)
    return Fail("want WxH, got \"" + size + "\"", 2);
  std::string error;
  const std::vector<ChooserTile> tiles = ReadWrittenTiles(folder, error);
  if (!error.empty()) return Fail(error, 2);
  for (const ChooserTile &tile : tiles)
    if (const int zoom = DetailZoom(tile, width, height); zoom > 1) std::printf("%s %d\n", tile.id.c_str(), zoom);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  std::string error;
  if (arguments.size() == 4 && arguments[1] == "expand") {
    const std::vector<ChooserTile> tiles = ReadChooserTiles(arguments[2], error);
    if (!error.empty()) return Fail(error, 2);
    if (!WriteChooserTiles(arguments[3], tiles, error)) return Fail(error, 4);
    return 0;
  }
  if (arguments.size() == 4 && arguments[1] == "details") return Details(arguments[2], arguments[3]);
  if (arguments.size() == 4 && arguments[1] == "cards") return Cards(arguments[2], arguments[3]);
  if (arguments.size() == 3 && arguments[1] == "page") {
    const std::vector<ChooserTile> tiles = ReadWrittenTiles(arguments[2], error);
    if (!error.empty()) return Fail(error, 2);
    FILE *probe = OpenFileUtf8(arguments[2] + "/cards/" + tiles.front().id + "-windows.png", "rb");
    if (probe) std::fclose(probe);
    if (!WriteChooserPage(arguments[2] + "/index.html", tiles, probe != nullptr))
      return Fail("cannot write " + arguments[2] + "/index.html", 4);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
