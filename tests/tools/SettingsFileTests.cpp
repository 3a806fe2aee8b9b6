// Settings files as people write them: comments, blank lines, CRLF, a
// byte-order mark, UTF-8 face names, and the mistakes they make.
#include "SettingsFile.h"
#include "Utf.h"
#include "Utf8System.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Feeds settings text to ParseSettingsText and ReadSettingsFile and checks both the settings they
// hand back and the error they return, where an empty string means success. Good and bad texts are
// tables of bytes parsed in memory; the file tests write small files into the working directory,
// read them and remove them. A table of byte sequences then tests IsValidUtf8 by itself.
struct GoodFile {
  const char *what;
  std::string bytes;
  std::vector<Setting> expected;
};

TEST(SettingsFile, GoodFilesGiveTheirSettingsInOrder) {
  // Some literals are split after the byte-order mark because a hex escape takes in all hex digits
  // that follow: "\xBF" directly before "color" would swallow the c. Before '#' no split is
  // needed.
  const GoodFile cases[] = {
      {"plain", "color=cyan\nsize=36\n", {{"color", "cyan"}, {"size", "36"}}},
      {"no final newline", "color=cyan", {{"color", "cyan"}}},
      {"comments and blank lines",
       "# a sheet\n\n   \n\t\n  # indented = comment\ncolor=cyan\n#size=1\n",
       {{"color", "cyan"}}},
      {"CRLF", "color=cyan\r\nsize=36\r\n\r\n# c\r\n", {{"color", "cyan"}, {"size", "36"}}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "color=cyan\n",
       {{"color", "cyan"}}},
      {"byte-order mark and CRLF", "\xEF\xBB\xBF# c\r\ncolor=cyan\r\n", {{"color", "cyan"}}},
      {"UTF-8 face name",
       "font=\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF\n",
       {{"font", "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"}}},
      {"blanks round the name go, the value stays exact", "  color\t = cyan \n", {{"color", " cyan "}}},
      {"value holds '='", "text=a=b\n", {{"text", "a=b"}}},
      {"empty value", "color=\n", {{"color", ""}}},
      {"host name", "pdcc_preventioncopypattern_color=magenta\n", {{"pdcc_preventioncopypattern_color", "magenta"}}},
      {"a later line replaces an earlier one",
       "color=cyan\nsize=1\ncolor=black\n",
       {{"color", "black"}, {"size", "1"}}},
      {"names keep their case", "Color=cyan\ncolor=black\n", {{"Color", "cyan"}, {"color", "black"}}},
      {"empty file", "", {}},
      {"only a byte-order mark", "\xEF\xBB\xBF", {}},
  };
  for (const GoodFile &c : cases) {
    std::vector<Setting> settings;
    EXPECT_EQ(ParseSettingsText(c.bytes, settings), "") << c.what;
    // Compares order as well as content. A repeated name keeps its first place and takes the last
    // value: color, size, color gives color=black, then size=1.
    EXPECT_EQ(settings, c.expected) << c.what;
  }
}

// The message is a part of the expected error, so a row may leave out the end of the sentence.
struct BadFile {
  const char *what;
  std::string bytes;
  std::string message;
};

TEST(SettingsFile, BadLinesAreNamedAndNothingIsTaken) {
  const BadFile cases[] = {
      {"missing '='", "color=cyan\ncolor cyan\n", "line 2 has no '=': want NAME=VALUE, got \"color cyan\""},
      {"missing '=' after comments, CRLF", "# c\r\n\r\nsize\r\n", "line 3 has no '='"},
      {"empty name", "=cyan\n", "line 1 has an empty name"},
      {"blank name", "  \t=cyan\n", "line 1 has an empty name"},
      {"broken UTF-8", "color=cyan\ntext=\xC3\x28\n", "line 2 is not valid UTF-8"},
      {"overlong UTF-8", "text=\xC0\xAF\n", "line 1 is not valid UTF-8"},
      {"UTF-8 surrogate", "text=\xED\xA0\x80\n", "line 1 is not valid UTF-8"},
      {"Latin-1 byte", "font=Caf\xE9\n", "line 1 is not valid UTF-8"},
      {"UTF-16 file",
       std::string("\xFF\xFE"
                   "c\0=\0",
                   6),
       "is UTF-16: save it as UTF-8"},
      {"NUL byte", std::string("text=a\0b\n", 9), "line 1 holds a NUL byte"},
  };
  for (const BadFile &c : cases) {
    // A setting already in the vector shows that a failed parse neither clears it nor adds the
    // good lines that came before the bad one.
    std::vector<Setting> settings = {{"kept", "yes"}};
    const std::string error = ParseSettingsText(c.bytes, settings);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": \"" << error << "\"";
    EXPECT_EQ(settings, (std::vector<Setting>{{"kept", "yes"}})) << c.what;
  }
}

// Opens in binary mode so that Windows does not turn "\n" into "\r\n" and the file holds exactly
// the bytes given. A failed ASSERT here leaves just this helper; the calling test goes on.
void WriteFile(const std::string &path, const std::string &bytes) {
  FILE *file = OpenFileUtf8(path, "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// The name is Japanese so that, on Windows, opening by UTF-8 name is tried
// for real rather than through the ANSI code page.
TEST(SettingsFile, ReadsAFileByItsUtf8Name) {
  const std::string path = "\xE8\xA8\xAD\xE5\xAE\x9A-settings.txt";
  WriteFile(path, "\xEF\xBB\xBF# sheet\r\ncolor=cyan\r\n");
  std::vector<Setting> settings;
  EXPECT_EQ(ReadSettingsFile(path, settings), "");
  // Removed before the settings are compared, and EXPECT does not stop the test, so the file goes
  // away even when the reading failed.
  EXPECT_TRUE(RemoveFileUtf8(path));
  EXPECT_EQ(settings, (std::vector<Setting>{{"color", "cyan"}}));
}

TEST(SettingsFile, FileErrorsNameTheFile) {
  std::vector<Setting> settings;
  EXPECT_NE(ReadSettingsFile("missing-settings.txt", settings).find("cannot open settings file missing-settings.txt"),
            std::string::npos);
  WriteFile("bad-line-settings.txt", "color=cyan\nnonsense\n");
  // Compared whole: the parser's message with the file name and a colon put in front.
  EXPECT_EQ(ReadSettingsFile("bad-line-settings.txt", settings),
            "bad-line-settings.txt: line 2 has no '=': want NAME=VALUE, got \"nonsense\"");
  std::remove("bad-line-settings.txt");
  // One byte over the limit, and all '#', which would parse as a single comment, so the size is
  // the one reason to refuse it.
  WriteFile("huge-settings.txt", std::string(kMaxSettingsFileBytes + 1, '#'));
  EXPECT_NE(ReadSettingsFile("huge-settings.txt", settings).find("is larger than"), std::string::npos);
  std::remove("huge-settings.txt");
  // One vector served all three failed reads, so none of them may have left a setting behind, not
  // even the good first line of the second file.
  EXPECT_TRUE(settings.empty());
}

TEST(Utf8Check, AcceptsWellFormedTextOnly) {
  // Pairs at the edges of the format: F4 8F BF BF is the last code point and F4 90 80 80 would be
  // 110000, one past it. C1 BF would decode to 7F and E0 80 AF to 2F, both too long for their
  // value; ED BF BF would be the surrogate DFFF.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"ascii", true},
      {"\xC3\xA9", true},           // é
      {"\xE3\x82\xB4", true},       // ゴ
      {"\xF0\x9F\x98\x80", true},   // an emoji, beyond the BMP
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xC3", false},              // cut short
      {"\xE3\x82", false},
      {"\x80", false},                  // lone continuation
      {"\xC1\xBF", false},              // overlong
      {"\xE0\x80\xAF", false},          // overlong
      {"\xED\xBF\xBF", false},          // surrogate
      {"\xF8\x88\x80\x80\x80", false},  // five bytes
  };
  for (const auto &[bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << ::testing::PrintToString(bytes);
}

}  // namespace
