// The constant tables and the host-name translation, read as data.
#include "HostKeyTable.h"
#include "settings/ColorTables.h"
#include "settings/TextTypeTable.h"
#include "settings/Vocabulary.h"

#include <gtest/gtest.h>

namespace {

// A name missing from a table makes at() throw, which fails the test. Together with the size
// checks this pins the full set of names, so an added entry fails here as well.
TEST(ColorTables, HoldTheColoursAndDensities) {
  const std::pair<const WCHAR *, uint32_t> colours[] = {
      {TEXT("black"), 0x010101}, {TEXT("cyan"), 0x00FEFE}, {TEXT("magenta"), 0xFE00FE}};
  EXPECT_EQ(ColorTable.size(), 3u);
  for (const auto &[name, value] : colours) EXPECT_EQ(ColorTable.at(name), value);
  const std::pair<const WCHAR *, uint32_t> densities[] = {
      {TEXT("verylight"), 20}, {TEXT("light"), 40}, {TEXT("middle"), 60}, {TEXT("dark"), 80}, {TEXT("verydark"), 100}};
  EXPECT_EQ(DensityTable.size(), 5u);
  for (const auto &[name, value] : densities) EXPECT_EQ(DensityTable.at(name), value);
  // Lookup is by exact text: another case, a leading space or an empty name finds nothing.
  for (const WCHAR *absent : {TEXT("Cyan"), TEXT("VeryDark"), TEXT(" cyan"), TEXT("")}) {
    EXPECT_EQ(ColorTable.count(absent), 0u);
    EXPECT_EQ(DensityTable.count(absent), 0u);
  }
}

TEST(TextTypeTable, GivesThePlaceholders) {
  // Seven entries are counted, but only two of them have their text compared below.
  EXPECT_EQ(TextTypeTable.size(), 7u);
  EXPECT_EQ(TextTypeTable.at(TEXT("printjobtime")), WideString(TEXT("YYYY/MM/DD hh:mm")));
  const WideString all = TextTypeTable.at(TEXT("loginnameandprintjobnameandprintjobtime"));
  EXPECT_EQ(all, WideString(TEXT("username jobname YYYY/MM/DD hh:mm")));
  // "username" is 8 units, "jobname" 7 and the time pattern 16; with the two spaces between them
  // that makes 33.
  EXPECT_EQ(all.size(), 33u);
  // This type has no placeholder in the table, so code that looks it up must be ready to find no
  // entry.
  EXPECT_EQ(TextTypeTable.count(TEXT("userdefined")), 0u);
  EXPECT_EQ(TextTypeTable.count(TEXT("LoginName")), 0u);
}

// The map handed in and the whole map expected back; what names the row when it fails.
struct TranslationCase {
  const char *what;
  SettingsMap host;
  SettingsMap renderer;
};

TEST(TranslateHostSettings, RenamesOnlyTableNames) {
  // The last row surrounds two real host names with near misses: one letter short, nothing after
  // the underscore, a capital, and "sizes", which only begins like "size". Just angle and texttype
  // are renamed, so matching by prefix or without regard to case would fail here.
  const TranslationCase cases[] = {
      {"names outside the table pass", {{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("xyz"), TEXT("1")}},
       {{TEXT("documentsize_x"), TEXT("2100")}, {TEXT("xyz"), TEXT("1")}}},
      {"a host name is renamed", {{TEXT("pdcc_preventioncopypattern_color"), TEXT("cyan")}},
       {{TEXT("color"), TEXT("cyan")}}},
      {"a name in another case is not", {{TEXT("PDCC_preventioncopypattern_color"), TEXT("cyan")}},
       {{TEXT("PDCC_preventioncopypattern_color"), TEXT("cyan")}}},
      {"an empty value is translated", {{TEXT("pdcc_preventioncopypattern_text"), TEXT("")}}, {{TEXT("text"), TEXT("")}}},
      {"values pass byte for byte", {{TEXT("pdcc_preventioncopypattern_font"), TEXT(" Arial %s ")}},
       {{TEXT("font"), TEXT(" Arial %s ")}}},
      {"host names among names that begin like them",
       {{TEXT("pdcc_preventioncopypatter"), TEXT("1")},
        {TEXT("pdcc_preventioncopypattern_"), TEXT("2")},
        {TEXT("pdcc_preventioncopypattern_Color"), TEXT("3")},
        {TEXT("pdcc_preventioncopypattern_angle"), TEXT("4")},
        {TEXT("pdcc_preventioncopypattern_sizes"), TEXT("5")},
        {TEXT("pdcc_preventioncopypattern_texttype"), TEXT("6")},
        {TEXT("pdcc_preventioncopypattern_zz"), TEXT("7")},
        {TEXT("pdcc_preventioncopypatternzz"), TEXT("8")}},
       {{TEXT("pdcc_preventioncopypatter"), TEXT("1")},
        {TEXT("pdcc_preventioncopypattern_"), TEXT("2")},
        {TEXT("pdcc_preventioncopypattern_Color"), TEXT("3")},
        {TEXT("angle"), TEXT("4")},
        {TEXT("pdcc_preventioncopypattern_sizes"), TEXT("5")},
        {TEXT("texttype"), TEXT("6")},
        {TEXT("pdcc_preventioncopypattern_zz"), TEXT("7")},
        {TEXT("pdcc_preventioncopypatternzz"), TEXT("8")}}},
  };
  // Whole maps are compared, so a setting that is lost, added or left under its host name fails as
  // surely as a wrong value.
  for (const TranslationCase &c : cases) EXPECT_EQ(TranslateHostSettings(c.host), c.renderer) << c.what;
}

// The name that sorts first wins: a plain name beats "pdcc_..." when it sorts
// before 'p', loses when it sorts after.
TEST(TranslateHostSettings, FirstSortedNameWins) {
  const WideString prefix = TEXT("pdcc_preventioncopypattern_");
  const WCHAR *plainWins[] = {TEXT("angle"), TEXT("color"), TEXT("density"), TEXT("font"), TEXT("fontstyle"),
                              TEXT("linespace"), TEXT("outline")};
  // These begin with 'p' or a later letter. "position" shares its 'p' with the prefixed name and
  // then has 'o' against 'd', so "pdcc_preventioncopypattern_position" sorts first and its value
  // is kept.
  const WCHAR *prefixedWins[] = {TEXT("position"), TEXT("repeat"), TEXT("reversepatterns"), TEXT("size"),
                                 TEXT("text"), TEXT("texttype")};
  for (const WCHAR *name : plainWins) {
    // Both names end up as the same renderer name, so only one value can survive. The order
    // written here does not matter, since the map sorts its entries.
    const SettingsMap host{{name, TEXT("plain")}, {prefix + name, TEXT("prefixed")}};
    EXPECT_EQ(TranslateHostSettings(host).at(name), WideString(TEXT("plain")));
  }
  for (const WCHAR *name : prefixedWins) {
    const SettingsMap host{{name, TEXT("plain")}, {prefix + name, TEXT("prefixed")}};
    EXPECT_EQ(TranslateHostSettings(host).at(name), WideString(TEXT("prefixed")));
  }
  // The lists above hold 7 and 6 names, 13 together. A name added to the table fails here, a
  // reminder to place it in one of the lists.
  EXPECT_EQ(HostKeyTable.size(), 13u);
}

// 'B' (0x42) comes before 'a' (0x61), which an order blind to case would reverse, and "a" comes
// before "ab", which it begins. U+FF21 must come last: compared as a signed 16-bit value it would
// be negative and come first. The rule that the first sorted name wins rests on this order.
TEST(SettingsMap, OrdersByCodeUnitShorterFirst) {
  const SettingsMap map{{TEXT("ab"), TEXT("")}, {TEXT("a"), TEXT("")}, {TEXT("B"), TEXT("")}, {TEXT("\uFF21"), TEXT("")}};
  std::vector<WideString> order;
  for (const auto &entry : map) order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<WideString>{TEXT("B"), TEXT("a"), TEXT("ab"), TEXT("\uFF21")}));
}

}  // namespace
