// The chooser's tiles file: groups, the base, each tile's settings laid over
// it, and each tile's full list as its settings file will hold it.
#include "ChooserTiles.h"

#include "SettingAdvice.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::vector<ChooserTile> Read(const std::string &text, std::string &error) {
  const char path[] = "chooser_tiles_test.txt";
  FILE *file = std::fopen(path, "wb");
  if (!file) return {};
  std::fputs(text.c_str(), file);
  std::fclose(file);
  std::vector<ChooserTile> tiles = ReadChooserTiles(path, error);
  std::remove(path);
  return tiles;
}

TEST(ChooserTiles, EachTileHoldsTheBaseWithItsOwnSettingsOverIt) {
  std::string error;
  const std::vector<ChooserTile> tiles = Read(
      "# base\r\nsize=48\ncolor=black\n\n== Look\n[first]\ncolor=cyan\nangle=30\n"
      "== Paper\n\n[nothing of its own]\n\n[no colour]\ncolor=\n",
      error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0].id, "01");
  EXPECT_EQ(tiles[0].group, "Look");
  EXPECT_EQ(tiles[0].title, "first");
  EXPECT_EQ(tiles[0].settings, (std::vector<Setting>{{"size", "48"}, {"color", "cyan"}, {"angle", "30"}}));
  EXPECT_EQ(tiles[0].ownNames, (std::vector<std::string>{"color", "angle"}));
  EXPECT_EQ(tiles[1].group, "Paper");
  EXPECT_EQ(tiles[1].settings, (std::vector<Setting>{{"size", "48"}, {"color", "black"}}));
  EXPECT_TRUE(tiles[1].ownNames.empty());
  EXPECT_EQ(tiles[2].id, "03");
  EXPECT_EQ(tiles[2].settings, (std::vector<Setting>{{"size", "48"}}));  // an empty value removes the setting
}

// Lines counted by hand, from 1 at the top of the file, through headings,
// titles, blank lines and CRLF endings alike.
TEST(ChooserTiles, MistakesNameTheLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"size=48\n== Look\ncolor=cyan\n[tile]\n", "settings before line 4 belong to no tile"},
      {"size=48\n== Look\n[tile]\ncolor\n", ": line 4 has no '='"},
      {"# base\nsize\n== Look\n[tile]\n", ": line 2 has no '='"},
      {"size=48\r\n\r\n== Look\r\n[one]\r\ncolor=cyan\r\n\r\n[two]\r\nangle=30\r\n=cyan\r\n",
       ": line 9 has an empty name"},
      {"size=48\n", "holds no tile"},
  };
  for (const auto &[text, message] : cases) {
    std::string error;
    EXPECT_TRUE(Read(text, error).empty()) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " gave " << error;
  }
}

// A slip in the project's tiles file (a misspelt name or word, a lost
// paper size) would show the default and pass unseen: every tile must draw
// what it says, and only the tiles placed at an edge and turned off the
// page may get a note, that one.
TEST(ChooserTiles, TheProjectsTilesDrawAsMeant) {
  std::string error;
  const std::vector<ChooserTile> tiles = ReadChooserTiles(CHOOSER_TILES_FILE, error);
  ASSERT_EQ(error, "");
  EXPECT_GT(tiles.size(), 50u);
  AdviceContext context;  // a full stop, Arial, no glyph check
  for (const ChooserTile &tile : tiles)
    for (const std::string &note : AdviseOnSettings(tile.settings, context))
      EXPECT_TRUE(tile.group == "Position and angle" && note.find("leaves the page") != std::string::npos)
          << tile.title << ": " << note;
}

}  // namespace
