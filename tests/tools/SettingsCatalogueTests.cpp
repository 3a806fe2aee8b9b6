// --list-settings against the plug-in's own vocabulary: every host name of
// the library's translation table and every setting name and value word
// must be listed, so that the listing cannot fall behind the library.
#include "HostKeyTable.h"
#include "SettingsCatalogue.h"
#include "Utf.h"
#include "settings/Vocabulary.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vocabulary;

// Holds the settings catalogue to two tables of the plug-in: its vocabulary constants and its host
// key table. Narrow turns their UTF-16 names into UTF-8, the form the catalogue uses; each name is
// then looked up with FindSetting and searched for in the formatted listing. Counts of entries
// close the other direction, so an entry known to the catalogue alone fails too. A last table
// checks which settings CheckSetting accepts and which it notes.
std::string Narrow(const WideString &text) { return Utf16ToUtf8(std::u16string(text.begin(), text.end())); }
std::string Narrow(const WCHAR *text) { return Narrow(WideString(text)); }

// Blanks are put round both list and word so that only whole words match: in "regular bold italic
// bolditalic", "bold" is found as its own word, while "ital" is not found at all.
bool HasWord(const std::string &list, const std::string &word) {
  return (" " + list + " ").find(" " + word + " ") != std::string::npos;
}

// A setting name with its fixed value words. An empty list means that no words are checked for it,
// as with numbers and free text.
struct NameAndWords {
  const WCHAR *name;
  std::vector<const WCHAR *> words;
};

// Kept by hand beside the vocabulary. A new setting needs a row here as well as a catalogue entry:
// with the entry alone, the count at the end of the next test fails.
const NameAndWords kVocabulary[] = {
    {kText, {}},
    {kTextType,
     {kLoginName, kPrintJobName, kPrintJobTime, kLoginNameAndPrintJobName, kLoginNameAndPrintJobTime,
      kPrintJobNameAndPrintJobTime, kLoginNameAndPrintJobNameAndPrintJobTime}},
    {kFont, {}},
    {kFontStyle, {kRegular, kBold, kItalic, kBoldItalic}},
    {kSize, {}},
    {kAngle, {}},
    {kColor, {kBlack, kCyan, kMagenta}},
    {kDensity, {kVeryLight, kLight, kMiddle, kDark, kVeryDark}},
    {kPosition, {kTopLeft, kCenterTop, kTopRight, kBottomLeft, kCenterBottom, kBottomRight}},
    {kRepeat, {kRepeatWord, kRepeatAndRotateCarriageReturn}},
    {kLineSpace, {}},
    {kOutline, {kOn}},
    {kReversePatterns, {kOn}},
    {kPatternEffects, {kReversePatternsEffect, kReversePatternsAndBackgroundOnly, kBackgroundOnly}},
    {kDocumentSizeX, {}},
    {kDocumentSizeY, {}},
    {kOrientation, {kLandscape}},
};

TEST(SettingsCatalogue, ListsEveryNameAndWordOfTheVocabulary) {
  const std::string listing = FormatSettingsCatalogue();
  std::set<std::string> names;
  for (const NameAndWords &setting : kVocabulary) {
    const std::string name = Narrow(setting.name);
    names.insert(name);
    const SettingEntry *entry = FindSetting(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->name, name);
    // A heading has one of two shapes, with or without a host name. The newline in front ties the
    // match to the start of a line, so a name inside another word or a description does not count.
    const bool listed = listing.find("\n" + name + "  (host name ") != std::string::npos ||
                        listing.find("\n" + name + "\n") != std::string::npos;
    EXPECT_TRUE(listed) << name;
    for (const WCHAR *word : setting.words) {
      EXPECT_TRUE(HasWord(entry->values, Narrow(word))) << name << ": " << Narrow(word);
      EXPECT_TRUE(CheckSetting({name, Narrow(word)}).empty()) << name << ": " << Narrow(word);
    }
  }
  // The loop has found an entry for each name, so equal counts leave no room for an extra one.
  EXPECT_EQ(SettingsCatalogue().size(), names.size()) << "the catalogue lists a setting the plug-in does not read";
}

TEST(SettingsCatalogue, ListsEveryHostNameWithTheNameItBecomes) {
  const std::string listing = FormatSettingsCatalogue();
  size_t withHostName = 0;
  for (const SettingEntry &entry : SettingsCatalogue()) withHostName += entry.hostName[0] != 0;
  // Guards the direction the loop cannot see: an entry with a host name that the table lacks.
  EXPECT_EQ(withHostName, HostKeyTable.size());
  for (const auto &[host, renderer] : HostKeyTable) {
    // Looked up by host name here, yet the entry found must carry the renderer's name.
    const SettingEntry *entry = FindSetting(Narrow(host));
    ASSERT_NE(entry, nullptr) << Narrow(host);
    EXPECT_EQ(entry->name, Narrow(renderer));
    EXPECT_NE(listing.find("\n" + Narrow(renderer) + "  (host name " + Narrow(host) + ")\n"), std::string::npos)
        << Narrow(host);
  }
}

TEST(SettingsCatalogue, NotesWhatThePluginWouldIgnore) {
  // An empty second string means the setting must pass without a note. Names and words are matched
  // with their case and blanks, so "Cyan" and " cyan" are refused, while an empty color passes. A
  // setting given by its host name is noted under its short name, as repeat.
  const std::pair<Setting, std::string> cases[] = {
      {{"color", "cyan"}, ""},
      {{"pdcc_preventioncopypattern_color", "magenta"}, ""},
      {{"color", ""}, ""},
      {{"outline", "off"}, ""},
      {{"patterneffects", "textonly"}, ""},
      {{"texttype", "userdefined"}, ""},
      {{"size", "not a number"}, ""},  // numbers are the plug-in's to read
      {{"text", "anything"}, ""},
      {{"colour", "cyan"}, "no setting named \"colour\""},
      {{"Color", "cyan"}, "no setting named \"Color\""},
      {{"color", "Cyan"}, "\"Cyan\" is not a word of color"},
      {{"color", " cyan"}, "\" cyan\" is not a word of color"},
      {{"fontstyle", "BOLD"}, "is not a word of fontstyle"},
      {{"pdcc_preventioncopypattern_repeat", "yes"}, "is not a word of repeat"},
  };
  for (const auto &[setting, note] : cases) {
    const std::string given = CheckSetting(setting);
    if (note.empty()) {
      EXPECT_EQ(given, "") << setting.name << "=" << setting.value;
    } else {
      EXPECT_NE(given.find(note), std::string::npos) << setting.name << "=" << setting.value << ": " << given;
    }
  }
}

}  // namespace
