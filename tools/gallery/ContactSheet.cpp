// The gallery's contact sheet: every tile of the manifest as three pictures
// side by side (Linux build, Windows build, the pixels where they differ),
// captioned with its title and settings, in one PNG and one HTML page.
//
//   contact-sheet MANIFEST SHEET.png PAGE.html [--columns N]
#include "CaptionText.h"
#include "GalleryManifest.h"
#include "HtmlPage.h"
#include "PictureReading.h"
#include "PngFile.h"
#include "Utf8System.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads a manifest, loads both builds' pictures for each tile, marks the pixels that differ, and
// writes one composed PNG and an HTML page. The manifest's tiles and the loaded tiles are two
// vectors matched by index, so their order and length must stay the same from loading to the page.
// Composing also fills in each loaded tile's caption lines, since the wrapping width is known only
// once every picture has been measured. Exit status 2 means bad arguments or manifest, 3 an
// unreadable picture, 4 an output that could not be written.
constexpr int kMargin = 16;
constexpr int kGap = 4;
constexpr int kTitleScale = 2;
constexpr int kCaptionScale = 1;
constexpr Rgb kBackground = {255, 255, 255};
constexpr Rgb kInk = {34, 34, 34};
constexpr Rgb kDifferent = {220, 0, 0};

struct LoadedTile {
  RgbPicture linuxPicture;
  RgbPicture windowsPicture;
  RgbPicture difference;
  TileComparison comparison;
  std::vector<std::string> captionLines;
};

// Equal pixels faded, differing ones red; pictures of unequal size differ
// everywhere.
RgbPicture Difference(const RgbPicture &a, const RgbPicture &b, TileComparison &comparison) {
  RgbPicture out(a.width(), a.height(), kDifferent);
  comparison.total = static_cast<long>(a.width()) * a.height();
  // Counting every pixel as differing up front makes the early return for unequal sizes report
  // 100%: 800x600 against 800x601 gives 480000 of 480000, the area being that of the first
  // picture.
  comparison.differing = comparison.total;
  if (a.width() != b.width() || a.height() != b.height()) return out;
  comparison.differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgb pixel = a.At(x, y);
      if (pixel != b.At(x, y)) {
        ++comparison.differing;
        continue;
      }
      // Keeps a quarter of the distance from white: 34 becomes 255 - 221 / 4 = 200, and 0 becomes
      // 192. No channel falls below 192, so a faded pixel cannot be mistaken for the red, whose
      // green and blue are 0.
      const auto fade = [](uint8_t c) { return static_cast<uint8_t>(255 - (255 - c) / 4); };
      out.Set(x, y, {fade(pixel.r), fade(pixel.g), fade(pixel.b)});
    }
  return out;
}

struct Layout {
  int columns;
  int pictureWidth = 0;
  int pictureHeight = 0;
  // Three pictures with two gaps between them: 300 pixels wide gives 3 * 300 + 2 * 4 = 908.
  int cellWidth() const { return 3 * pictureWidth + 2 * kGap; }
};

// Adds up the same steps by which DrawCell moves down, so a change to one needs the same change in
// the other, or rows overlap. With pictures 200 high and three caption lines: 20 + 4 + 200 + 4 +
// 10 + 4 + 30 = 272.
int CellHeight(const Layout &layout, const LoadedTile &tile) {
  return CaptionLineHeight(kTitleScale) + kGap + layout.pictureHeight + kGap + CaptionLineHeight(kCaptionScale) + kGap +
         static_cast<int>(tile.captionLines.size()) * CaptionLineHeight(kCaptionScale);
}

void DrawCell(RgbPicture &sheet, const Layout &layout, const GalleryTile &tile, const LoadedTile &loaded, int number,
              int x, int y) {
  DrawCaptionLine(sheet, x, y, std::to_string(number) + "  " + tile.title, kTitleScale, kInk);
  y += CaptionLineHeight(kTitleScale) + kGap;
  const RgbPicture *pictures[] = {&loaded.linuxPicture, &loaded.windowsPicture, &loaded.difference};
  const std::string labels[] = {"Linux", "Windows under Wine",
                                "differ: " + std::to_string(loaded.comparison.differing) + " px"};
  for (int i = 0; i < 3; ++i) {
    // Slots are as wide as the widest picture of the whole sheet, so a smaller picture sits at the
    // top left of its slot and the labels still line up.
    const int left = x + i * (layout.pictureWidth + kGap);
    sheet.Paste(*pictures[i], left, y);
    DrawCaptionLine(sheet, left, y + layout.pictureHeight + kGap, labels[i], kCaptionScale, kInk);
  }
  y += layout.pictureHeight + kGap + CaptionLineHeight(kCaptionScale) + kGap;
  for (const std::string &line : loaded.captionLines) {
    DrawCaptionLine(sheet, x, y, line, kCaptionScale, kInk);
    y += CaptionLineHeight(kCaptionScale);
  }
}

// The order of steps matters: the largest picture size fixes the cell width, that width wraps the
// captions, and the number of wrapped lines fixes the row heights. The layout is a copy, so the
// caller's keeps its zero sizes.
RgbPicture ComposeSheet(const std::vector<GalleryTile> &tiles, std::vector<LoadedTile> &loaded, Layout layout) {
  for (const LoadedTile &tile : loaded) {
    layout.pictureWidth = std::max({layout.pictureWidth, tile.linuxPicture.width(), tile.windowsPicture.width()});
    layout.pictureHeight = std::max({layout.pictureHeight, tile.linuxPicture.height(), tile.windowsPicture.height()});
  }
  for (size_t i = 0; i < tiles.size(); ++i)
    loaded[i].captionLines = WrapCaption(tiles[i].caption, layout.cellWidth(), kCaptionScale);
  std::vector<int> rowHeights;
  for (size_t i = 0; i < loaded.size(); ++i) {
    // The first tile of a row opens that row's entry, and index 0 always does, so back() has an
    // element to refer to.
    if (i % layout.columns == 0) rowHeights.push_back(0);
    rowHeights.back() = std::max(rowHeights.back(), CellHeight(layout, loaded[i]));
  }
  // One margin on top and one below each row: two rows of 272 give 16 + 288 + 288 = 592.
  int height = kMargin;
  for (int row : rowHeights) height += row + kMargin;
  // With fewer tiles than columns the sheet shrinks to the tiles there are: two cells of 908 at
  // three columns give 16 + 2 * 924 = 1864 pixels.
  const int columns = std::min<int>(layout.columns, std::max<size_t>(loaded.size(), 1));
  RgbPicture sheet(kMargin + columns * (layout.cellWidth() + kMargin), height, kBackground);
  int y = kMargin;
  for (size_t i = 0; i < loaded.size(); ++i) {
    const int column = static_cast<int>(i % layout.columns);
    DrawCell(sheet, layout, tiles[i], loaded[i], static_cast<int>(i + 1),
             kMargin + column * (layout.cellWidth() + kMargin), y);
    // Moves down only after a full row; a last row that is partly filled has nothing below it.
    if (column == layout.columns - 1) y += rowHeights[i / layout.columns] + kMargin;
  }
  return sheet;
}

bool LoadTiles(const std::vector<GalleryTile> &tiles, std::vector<LoadedTile> &loaded) {
  for (const GalleryTile &tile : tiles) {
    LoadedTile one;
    std::string error;
    one.linuxPicture = ReadPicture(tile.linuxPicture, error);
    // The second picture is read only if the first succeeded, so the message printed is about the
    // first failure.
    if (error.empty()) one.windowsPicture = ReadPicture(tile.windowsPicture, error);
    if (!error.empty()) {
      std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
      return false;
    }
    one.difference = Difference(one.linuxPicture, one.windowsPicture, one.comparison);
    loaded.push_back(std::move(one));
  }
  return true;
}

const char kUsage[] = "usage: contact-sheet MANIFEST SHEET.png PAGE.html [--columns N]\n";

}  // namespace

int main(int argc, char **argv) {
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  Layout layout{3};
  // atoi gives 0 for text that is not a number, which the range check below turns into the usage
  // message.
  if (arguments.size() == 6 && arguments[4] == "--columns") layout.columns = std::atoi(arguments[5].c_str());
  if ((arguments.size() != 4 && arguments.size() != 6) || layout.columns < 1 || layout.columns > 100) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  const std::vector<GalleryTile> tiles = ReadGalleryManifest(arguments[1], error);
  if (!error.empty() || tiles.empty()) {
    std::fprintf(stderr, "contact-sheet: %s\n", error.empty() ? "the manifest lists no tile" : error.c_str());
    return 2;
  }
  std::vector<LoadedTile> loaded;
  if (!LoadTiles(tiles, loaded)) return 3;
  if (!WritePngFile(arguments[2], ComposeSheet(tiles, loaded, layout), error)) {
    std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
    return 4;
  }
  std::vector<TileComparison> comparisons;
  for (const LoadedTile &tile : loaded) comparisons.push_back(tile.comparison);
  // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole
  // name. The page refers to the sheet by this bare name, so both files have to be in the same
  // directory.
  const std::string sheetName = arguments[2].substr(arguments[2].find_last_of("/\\") + 1);
  if (!WriteHtmlPage(arguments[3], sheetName, tiles, comparisons)) {
    std::fprintf(stderr, "contact-sheet: cannot write %s\n", arguments[3].c_str());
    return 4;
  }
  return 0;
}
