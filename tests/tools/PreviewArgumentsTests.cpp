// The preview tool's command line: good arguments fill the options as
// written, bad ones give a message that names the mistake.
#include "PreviewOptions.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Arguments = std::vector<std::string>;

// The sources field counts --set and --settings together, in whatever order they were given.
struct GoodCase {
  Arguments arguments;
  PreviewAction action;
  int width;
  int height;
  std::string output;
  std::string plugin;
  size_t sources;
};

// Without --size the picture is 300 by 200, and both ends of the range, 1 and 8192, are accepted.
// Help and the settings list need no output file. Parsing ends at -h, so the unknown --bogus after
// it gives no error, while the -o before it has already been stored.
TEST(PreviewArguments, GoodArgumentsFillTheOptions) {
  const GoodCase cases[] = {
      {{"-o", "out.png"}, PreviewAction::Render, 300, 200, "out.png", "", 0},
      {{"--size", "640x480", "-o", "a.png"}, PreviewAction::Render, 640, 480, "a.png", "", 0},
      {{"--size", "1x8192", "-o", "a.png"}, PreviewAction::Render, 1, 8192, "a.png", "", 0},
      {{"--size", "8192x8192", "-o", "a.png"}, PreviewAction::Render, 8192, 8192, "a.png", "", 0},
      {{"--plugin", "p.dll", "--set", "color=cyan", "--settings", "f.txt", "-o", "b.png"},
       PreviewAction::Render,
       300,
       200,
       "b.png",
       "p.dll",
       2},
      {{"--help"}, PreviewAction::Help, 300, 200, "", "", 0},
      {{"-o", "x.png", "-h", "--bogus"}, PreviewAction::Help, 300, 200, "x.png", "", 0},
      {{"--list-settings"}, PreviewAction::ListSettings, 300, 200, "", "", 0},
      {{"--set", "font=\xEF\xBC\xAD\xEF\xBC\xB3", "-o", "\xE8\xA6\x8B.png"},
       PreviewAction::Render,
       300,
       200,
       "\xE8\xA6\x8B.png",
       "",
       1},
  };
  for (const GoodCase &c : cases) {
    // Fresh options for each case, so that fields the arguments leave alone show their defaults.
    PreviewOptions options;
    // Naming a case by its first argument requires that no row here has an empty list.
    EXPECT_EQ(ParsePreviewArguments(c.arguments, options), "") << c.arguments[0];
    EXPECT_EQ(options.action, c.action) << c.arguments[0];
    EXPECT_EQ(options.width, c.width) << c.arguments[0];
    EXPECT_EQ(options.height, c.height) << c.arguments[0];
    EXPECT_EQ(options.output, c.output) << c.arguments[0];
    EXPECT_EQ(options.plugin, c.plugin) << c.arguments[0];
    EXPECT_EQ(options.sources.size(), c.sources) << c.arguments[0];
  }
}

// Only the first equals sign divides name from value, so "text=a=b " gives the name text and the
// value "a=b " with its last blank kept. An empty value is accepted, unlike an empty name.
TEST(PreviewArguments, SetKeepsEverythingAfterTheFirstEquals) {
  PreviewOptions options;
  ASSERT_EQ(ParsePreviewArguments({"--set", "text=a=b ", "--set", "color=", "-o", "x.png"}, options), "");
  ASSERT_EQ(options.sources.size(), 2u);
  EXPECT_FALSE(options.sources[0].isFile);
  EXPECT_EQ(options.sources[0].setting, (Setting{"text", "a=b "}));
  EXPECT_EQ(options.sources[1].setting, (Setting{"color", ""}));
}

struct BadCase {
  Arguments arguments;
  std::string message;  // a part of the error
};

// Width and height are checked separately, hence 8193x10 and 8192x8193. "0x200" is a width of
// zero, not a hexadecimal number, and 99999999999 must be refused rather than wrap into range.
// Broken UTF-8 is reported ahead of an unknown argument, as the last row shows.
TEST(PreviewArguments, BadArgumentsSayWhatIsWrong) {
  const BadCase cases[] = {
      {{}, "no output file"},
      {{"--set", "color=cyan"}, "no output file"},
      {{"-o"}, "-o needs a value"},
      {{"-o", "x.png", "--set"}, "--set needs a value"},
      {{"-o", "x.png", "--settings"}, "--settings needs a value"},
      {{"-o", "x.png", "--plugin"}, "--plugin needs a value"},
      {{"-o", "x.png", "--size"}, "--size needs a value"},
      {{"-o", "x.png", "--set", "color"}, "--set wants NAME=VALUE, got \"color\""},
      {{"-o", "x.png", "--set", "=cyan"}, "empty name"},
      {{"-o", "x.png", "--size", "0x200"}, "bad --size \"0x200\""},
      {{"-o", "x.png", "--size", "300x-1"}, "bad --size"},
      {{"-o", "x.png", "--size", "8193x10"}, "bad --size \"8193x10\": want WxH, each from 1 to 8192"},
      {{"-o", "x.png", "--size", "8192x8193"}, "bad --size"},
      {{"-o", "x.png", "--size", "300x200px"}, "bad --size"},
      {{"-o", "x.png", "--size", "300"}, "bad --size"},
      {{"-o", "x.png", "--size", "99999999999x1"}, "bad --size"},
      {{"-o", "x.png", "--colour"}, "unknown argument \"--colour\""},
      {{"-o", "x.png", "stray"}, "unknown argument \"stray\""},
      {{"-o", "x.png", "--set", "text=\xFF"}, "not valid UTF-8"},
      {{"-o", "\xC3"}, "not valid UTF-8"},
      {{"\xE3\x81"}, "not valid UTF-8"},
  };
  for (const BadCase &c : cases) {
    PreviewOptions options;
    const std::string error = ParsePreviewArguments(c.arguments, options);
    // Arguments wrongly accepted fail here too: the error would be empty, and no expected message
    // is found in an empty string. The whole list is printed because the first row has no first
    // argument to name.
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "arguments " << ::testing::PrintToString(c.arguments) << " gave \"" << error << "\"";
  }
}

// Sources are read in the order given, so a --set after a file overrides
// the file and a file after a --set overrides the --set.
TEST(PreviewArguments, LaterSourcesReplaceEarlierValues) {
  const char path[] = "preview_arguments_order.txt";
  FILE *file = std::fopen(path, "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("color=magenta\nsize=36\n", file);
  // Closed before it is read, so that the buffered text is really in the file.
  std::fclose(file);
  PreviewOptions options;
  // Traced through: --set gives size=12, the file replaces it with 36 and adds color=magenta, and
  // the last --set turns the colour to cyan.
  ASSERT_EQ(
      ParsePreviewArguments({"--set", "size=12", "--settings", path, "--set", "color=cyan", "-o", "x.png"}, options),
      "");
  std::vector<Setting> settings;
  // Parsing only records the path; the file is opened here, so it must not be removed any earlier.
  EXPECT_EQ(GatherSettings(options.sources, settings), "");
  std::remove(path);
  // Vectors compare in order and length, so a name left in twice, with its old and new value,
  // would fail.
  const std::vector<Setting> expected = {{"size", "36"}, {"color", "cyan"}};
  EXPECT_EQ(settings, expected);
}

// A missing file is no mistake of the command line: parsing succeeds, and the error comes only
// when the settings are gathered.
TEST(PreviewArguments, AMissingSettingsFileNamesTheFile) {
  PreviewOptions options;
  ASSERT_EQ(ParsePreviewArguments({"--settings", "no-such-settings.txt", "-o", "x.png"}, options), "");
  std::vector<Setting> settings;
  const std::string error = GatherSettings(options.sources, settings);
  EXPECT_NE(error.find("cannot open settings file no-such-settings.txt"), std::string::npos) << error;
  EXPECT_TRUE(settings.empty());
}

}  // namespace
