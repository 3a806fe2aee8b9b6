// The chooser as a person reads it: a detail where the text is too small,
// settings wrapped between words, the reason on each tile whose text leaves
// the page, and links named after their tiles.
#include "ChooserCards.h"
#include "ChooserDetail.h"
#include "ChooserPage.h"
#include "ChooserTiles.h"
#include "GdiText.h"
#include "HostCanvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

ChooserTile Tile(std::vector<Setting> settings) {
  ChooserTile tile;
  tile.settings = std::move(settings);
  return tile;
}

// Expected zooms worked by hand: A4 is 8.268 x 11.693 inches; at 280x364
// the page gets min(252 / 8.268, 327.6 / 11.693) = 28.02 pixels an inch,
// so 24 points are 9.34 pixels (2 times to reach 14) and 36 points 14.01.
TEST(ChooserDetail, ZoomsOnlyTextTooSmallToRead) {
  struct Case {
    std::vector<Setting> settings;
    int width, height, zoom;
  };
  const std::vector<Setting> a4 = {{"documentsize_x", "2100"}, {"documentsize_y", "2970"}};
  auto with = [&](std::vector<Setting> more) {
    std::vector<Setting> all = a4;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {with({{"size", "48"}}), 280, 364, 1},
      {with({{"size", "36"}}), 280, 364, 1},
      {with({{"size", "24"}}), 280, 364, 2},
      {with({{"size", "36"}}), 200, 260, 2},  // 20.01 an inch: 10.0 pixels
      {with({{"size", "24"}}), 200, 260, 3},  // 6.67 pixels
      {with({{"size", "36"}, {"orientation", "landscape"}}), 280, 364, 2},  // 21.55 an inch: 10.8 pixels
      {with({{"size", "1"}}), 280, 364, 8},  // no more than 8 times
      {with({}), 280, 364, 1},               // no size: nothing to read
      {{{"size", "24"}}, 280, 364, 1},       // no paper: no page
  };
  for (const Case &c : cases) {
    std::string shown;
    for (const Setting &setting : c.settings) shown += " " + setting.name + "=" + setting.value;
    EXPECT_EQ(DetailZoom(Tile(c.settings), c.width, c.height), c.zoom) << shown << " at " << c.width << "x" << c.height;
  }
}

// Widths are measured with the faces the build installs; each case gives
// the line a width between what the wanted pieces need and what the whole
// would.
TEST(ChooserCaption, WrapsBetweenWords) {
  const TextStyle style = {11, FW_NORMAL, {"Courier New"}};
  HostCanvas canvas(1, 1);
  GdiText text(canvas.dc());
  struct Case {
    std::string line;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"texttype=loginnameandprintjobnameandprintjobtime", {"texttype=", "  loginnameandprintjobnameandprintjobtime"}},
      {"repeat=repeatandrotatecarriagereturn", {"repeat=", "  repeatandrotatecarriagereturn"}},
      {"font=Times New Roman", {"font=Times New", "  Roman"}},
      {"turned lines at 30 degrees", {"turned lines at", "  30 degrees"}},
  };
  for (const Case &c : cases) {
    int width = 0;
    for (const std::string &piece : c.pieces) width = std::max(width, text.Width(piece, style));
    ASSERT_LT(width, text.Width(c.line, style)) << c.line;
    EXPECT_EQ(text.Wrap(c.line, width, style, "  "), c.pieces) << c.line << " in " << width << " pixels";
  }
  // A word wider than the line is cut, as the last resort, into pieces that fit.
  const int narrow = text.Width("repeatand", style);
  for (const std::string &piece : text.Wrap("repeat=repeatandrotatecarriagereturn", narrow, style, "  "))
    EXPECT_LE(text.Width(piece, style), narrow) << piece;
}

// By hand: a top place turned upward (angle 45) or a bottom place turned
// downward (angle -45) sends the text off the page, and so does a top left
// place turned downward, past the left edge; no other tile does.
TEST(ChooserCards, EveryTileWhoseTextLeavesThePageSaysWhy) {
  std::string error;
  const std::vector<ChooserTile> tiles = ReadChooserTiles(CHOOSER_TILES_FILE, error);
  ASSERT_EQ(error, "");
  const std::set<std::string> leaving = {
      "topleft, angle 45",     "centertop, angle 45",     "topright, angle 45",
      "bottomleft, angle -45", "centerbottom, angle -45", "bottomright, angle -45", "topleft, angle -45",
  };
  std::set<std::string> noted;
  for (const ChooserTile &tile : tiles) {
    const std::vector<std::string> notes = CardNotes(tile);
    if (notes.empty()) continue;
    noted.insert(tile.title);
    EXPECT_EQ(notes.size(), 1u) << tile.title;
    EXPECT_EQ(notes[0].rfind("By design: position=", 0), 0u) << tile.title << ": " << notes[0];
    EXPECT_EQ(notes[0].find("set "), std::string::npos) << tile.title << ": the advice stays out: " << notes[0];
  }
  EXPECT_EQ(noted, leaving);
}

TEST(ChooserPage, LinksAreNamedAfterTheirTiles) {
  ChooserTile first = Tile({{"size", "48"}});
  first.id = "01";
  first.group = "Look";
  first.title = "cut-out: outline on";
  ChooserTile second = first;
  second.id = "02";
  second.title = "A4 <landscape> & more";
  const char path[] = "chooser-page-test.html";
  ASSERT_TRUE(WriteChooserPage(path, {first, second}, true));
  std::ifstream in(path, std::ios::binary);
  std::ostringstream page;
  page << in.rdbuf();
  std::remove(path);
  EXPECT_NE(page.str().find("<a href=\"settings/01.txt\">cut-out: outline on: settings</a>"), std::string::npos)
      << page.str();
  EXPECT_NE(page.str().find("<a href=\"settings/02.txt\">A4 &lt;landscape&gt; &amp; more: settings</a>"),
            std::string::npos)
      << page.str();
  EXPECT_EQ(page.str().find(">settings 0"), std::string::npos) << page.str();
}

}  // namespace
