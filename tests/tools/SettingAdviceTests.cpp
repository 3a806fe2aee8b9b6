// The preview tool's notes: for each case, the notes it gives, by a part of
// each that must be there, and no others. The glyph check asks the
// platform (the stand-in, or GDI under Wine) with the faces the build
// installs.
#include "SettingAdvice.h"

#include "FaceCoverage.h"

#include <gtest/gtest.h>

namespace {

// Runs AdviseOnSettings over a table of small changes to one default sheet and checks what it
// returns. A row's changes go through Apply, which lays them over the defaults; the merged
// settings then go in with an AdviceContext that carries the row's decimal separator and the two
// look-ups for faces. A row without notes demands silence. A row with notes demands exactly one
// note that holds all the listed parts, so the strings of a row are pieces of a single note. The
// face look-ups ask about installed fonts, so the font rows depend on the machine's faces.
const char kJapaneseFace[] = "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";
// Nine bytes of UTF-8, three to a character. The notes expected below speak of 3 characters, so a
// count taken in bytes would fail those rows.
const char kConfidential[] = "\xE7\xA4\xBE\xE5\xA4\x96\xE7\xA7\x98";  // three kanji

// One row of the table: what differs from the default sheet, and what the advice must then say.
struct AdviceCase {
  std::vector<Setting> changes;  // over an A4 page with a placeholder text at 36 points; "" removes
  // Pieces of the one expected note, each searched for on its own, so their order does not matter.
  // Empty means that no note may be given.
  std::vector<std::string> notes;
  // Handed to the context as it is. The last two rows show its effect: 12,5 is read as 12 with
  // '.', and draws no note with ','.
  char16_t separator = u'.';
};

// Merges a row's changes into the defaults by name. A changed default keeps its place and a new
// name goes to the end, so the order stays predictable in failure messages. A name that a row
// gives twice ends up once, with the later value.
std::vector<Setting> Apply(const std::vector<Setting> &changes) {
  std::vector<Setting> settings = {
      {"documentsize_x", "2100"}, {"documentsize_y", "2970"}, {"texttype", "loginname"}, {"size", "36"}};
  for (const Setting &change : changes) {
    bool found = false;
    for (Setting &setting : settings)
      if (setting.name == change.name) {
        setting.value = change.value;
        found = true;
      }
    // Appending waits until the inner loop has ended, because push_back may move the elements that
    // loop refers to.
    if (!found) settings.push_back(change);
  }
  std::vector<Setting> kept;
  // A value of "-" takes the setting out altogether, whether it stood in the defaults or came with
  // the row. An empty value stays in, as a setting that is present but empty. So {"size", "-"}
  // leaves documentsize_x, documentsize_y and texttype.
  for (const Setting &setting : settings)
    if (setting.value != "-") kept.push_back(setting);
  return kept;
}

// The count below allows one note a row, so troubles that belong together must be told together:
// an unknown face and the characters its replacement lacks share one note. An angle outside the
// range is answered with the same turn inside it: 270 - 360 = -90.
TEST(SettingAdvice, SaysWhatThePluginWillDrawAndWhatToSet) {
  // Some rows sit in pairs on either side of a limit: a page height of 1 and of 2, a size of 842
  // and of 841 on paper 841.9 points high, an angle of -5 and of -3 from the top left corner. If a
  // limit moves, both rows of its pair need new numbers.
  const AdviceCase cases[] = {
      {{}, {}},
      {{{"size", "12.5"}, {"angle", "-30"}, {"color", "cyan"}, {"repeat", "repeat"}}, {}},
      {{{"documentsize_x", "-"}, {"documentsize_y", "-"}},
       {"no documentsize_x/documentsize_y: no page is drawn; set the paper in tenths of a millimetre"}},
      {{{"documentsize_y", "-"}}, {"no documentsize_y: no page is drawn; set both"}},
      {{{"documentsize_x", "abc"}}, {"documentsize_x=abc reads as 0: no page is drawn"}},
      {{{"documentsize_y", "1"}}, {"documentsize_y=1 is under 0.2 mm: no page is drawn"}},
      {{{"documentsize_y", "2"}}, {}},
      {{{"size", "-"}}, {"no size: the text is 1 pixel high; set size in points on paper, as size=36"}},
      {{{"size", "abc"}}, {"size=abc reads as 0: the text is 1 pixel high"}},
      {{{"size", "36pt"}}, {"size=36pt reads as 36 (reading stops at \"pt\")"}},
      {{{"size", "36  "}}, {}},
      {{{"texttype", "userdefined"}}, {"no text: texttype=userdefined shows the text setting, which is empty, so no text is drawn"}},
      {{{"texttype", "-"}}, {"no text: with no texttype the text setting shows"}},
      {{{"texttype", "userdefined"}, {"text", "   "}}, {"text=    is only blanks: nothing shows"}},
      {{{"texttype", "userdefined"}, {"text", "CONFIDENTIAL"}}, {}},
      {{{"angle", "45abc"}}, {"angle=45abc reads as 45"}},
      // Under Wine the C runtime skips an ideographic space before a number,
      // not a zero-width space.
      {{{"angle", "\xE3\x80\x80" "45"}}, {}},
      {{{"size", "\xE2\x80\x8B" "36"}}, {"reads as 0: the text is 1 pixel high"}},
      {{{"angle", "99999999999"}}, {"angle=99999999999 is beyond the plug-in's whole numbers and reads as -2147483648, another angle"}},
      {{{"angle", "270"}}, {"angle=270 lies outside -180 to 180", "set angle=-90 for the same turn"}},
      {{{"linespace", "1e999"}}, {"linespace=1e999 is beyond the plug-in's whole numbers"}},
      {{{"position", "topleft"}, {"angle", "45"}}, {"position=topleft at angle 45", "set position=bottomleft"}},
      {{{"position", "centertop"}, {"angle", "90"}}, {"set position=centerbottom"}},
      {{{"position", "topright"}, {"angle", "180"}}, {"set position=bottomright"}},
      {{{"position", "bottomleft"}, {"angle", "-45"}}, {"page's bottom edge", "set position=topleft"}},
      {{{"position", "topleft"}, {"angle", "-45"}}, {"page's left edge", "its start is cut: set position=topright"}},
      {{{"position", "topleft"}, {"angle", "-5"}}, {"page's left edge"}},
      {{{"position", "topleft"}, {"angle", "-3"}}, {}},  // within the first letter's side bearing
      {{{"position", "bottomleft"}, {"angle", "135"}}, {"page's left edge", "set position=bottomright"}},
      {{{"position", "topright"}, {"angle", "-45"}}, {}},
      {{{"position", "bottomleft"}, {"angle", "60"}}, {}},
      {{{"position", "bottomright"}, {"angle", "45"}}, {}},
      {{{"position", "centertop"}}, {}},
      {{{"position", "topleft"}, {"repeat", "repeat"}}, {"position=topleft has no effect with repeat=repeat"}},
      {{{"texttype", "userdefined"}, {"text", kConfidential}},
       {"the face Arial lacks 3 of the text's characters: they draw as boxes", "LANG=ja_JP.UTF-8"}},
      {{{"texttype", "userdefined"}, {"text", kConfidential}, {"font", kJapaneseFace}}, {}},
      {{{"color", "Cyan"}},
       {"\"Cyan\" is not a word of color (black cyan magenta): the pattern is pure black; did you mean cyan?"}},
      {{{"fontstyle", "heavy"}}, {"\"heavy\" is not a word of fontstyle (regular bold italic bolditalic): the text is regular"}},
      {{{"color", " cyan"}}, {"(it begins with 1 blank, which the plug-in keeps); did you mean cyan?"}},
      {{{"color", " cyan "}}, {"(it begins with 1 blank and ends in 1 blank, which the plug-in keeps); did you mean cyan?"}},
      // A4 is 2970 / 254 x 72 = 841.9 points high; landscape, 2100 / 254 x 72 = 595.3.
      {{{"size", "100000"}}, {"size=100000 is taller than the paper (841 points high)", "set a size under 841"}},
      {{{"size", "842"}}, {"is taller than the paper"}},
      {{{"size", "841"}}, {}},
      {{{"size", "-900"}}, {"size=-900 is taller than the paper"}},
      {{{"size", "600"}, {"orientation", "landscape"}}, {"size=600 is taller than the paper (595 points high)"}},
      {{{"linespace", "-50"}, {"repeat", "repeat"}}, {"linespace=-50 is negative: neighbouring copies and lines overlap"}},
      {{{"linespace", "-1"}, {"repeat", "repeatandrotatecarriagereturn"}}, {"linespace=-1 is negative"}},
      {{{"linespace", "-50"}}, {}},  // one copy: no neighbours
      {{{"linespace", "0"}, {"repeat", "repeat"}}, {}},
      {{{"text", "SECRET"}}, {"text=SECRET is not drawn: texttype=loginname shows its placeholder instead; set texttype=userdefined"}},
      {{{"text", "SECRET"}, {"texttype", "printjobtime"}}, {"texttype=printjobtime shows its placeholder"}},
      {{{"font", "No Such Face"}}, {"font=No Such Face names no installed face: the font mapper draws another in its place"}},
      {{{"font", "Liberation Sans "}}, {"names no installed face (it ends in 1 blank, which the plug-in keeps)"}},
      {{{"font", "No Such Face"}, {"texttype", "userdefined"}, {"text", kConfidential}},
       {"font=No Such Face names no installed face", "(the face drawn instead lacks 3 of them)"}},
      {{{"font", "Arial"}}, {}},
      {{{"font", "Liberation Sans"}}, {}},
      {{{"color", "cyan   "}}, {"it ends in 3 blanks, which the plug-in keeps); did you mean cyan?"}},
      {{{"density", "medium"}}, {"\"medium\" is not a word of density"}},
      {{{"colour", "cyan"}}, {"no setting named \"colour\" (see --list-settings); did you mean color?"}},
      {{{"Foo", "1"}}, {"no setting named \"Foo\" (see --list-settings)"}},
      {{{"pdcc_preventioncopypattern_color", "magenta"}, {"color", "cyan"}},
       {"both color and pdcc_preventioncopypattern_color are set: the plug-in reads color=cyan"}},
      {{{"pdcc_preventioncopypattern_size", "48"}},
       {"the plug-in reads pdcc_preventioncopypattern_size=48 and ignores size"}},
      {{{"size", "-"}, {"pdcc_preventioncopypattern_size", "abc"}}, {"pdcc_preventioncopypattern_size=abc reads as 0"}},
      {{{"size", "12,5"}}, {"size=12,5 reads as 12 (reading stops at \",5\")"}},
      {{{"size", "12,5"}}, {}, u','},
  };
  for (const AdviceCase &c : cases) {
    AdviceContext context;
    context.decimalSeparator = c.separator;
    context.missingCharacters = MissingCharacters;
    context.faceInstalled = FaceInstalled;
    const std::vector<Setting> settings = Apply(c.changes);
    const std::vector<std::string> notes = AdviseOnSettings(settings, context);
    // Settings and notes are both put into the failure text, since the rows have no names and
    // could not be told apart otherwise.
    std::string shown;
    for (const Setting &setting : settings) shown += " " + setting.name + "=" + setting.value;
    std::string given;
    for (const std::string &note : notes) given += "\n  " + note;
    if (c.notes.empty()) {
      EXPECT_TRUE(notes.empty()) << shown << given;
      continue;
    }
    // A failed ASSERT leaves the test at once, which keeps notes[0] from being read in an empty
    // vector. It also means that the rows after a wrong count do not run.
    ASSERT_EQ(notes.size(), 1u) << shown << given;
    // Set when some expected part itself contains "did you mean"; without that, the note must not
    // offer a guess at all.
    bool suggests = false;
    for (const std::string &part : c.notes) {
      EXPECT_NE(notes[0].find(part), std::string::npos) << shown << given;
      suggests = suggests || part.find("did you mean") != std::string::npos;
    }
    // A guess where none is wanted misleads.
    if (!suggests) {
      EXPECT_EQ(notes[0].find("did you mean"), std::string::npos) << shown << given;
    }
  }
}

}  // namespace
