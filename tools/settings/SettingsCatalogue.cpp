// The catalogue's rows and the two views of it: the printed listing and the
// check of one setting. Words are compared exactly, as the plug-in does.
#include "SettingsCatalogue.h"

#include <sstream>

namespace {

// Holds one table of settings and answers questions from it: looking a setting up by name,
// splitting a row's words into labelled choices, printing the rows and judging one setting.
// FindSetting is the way from a name to a row, and CheckSetting goes through it; the other views
// take a row or walk the table in order. Nothing changes the table after start-up, so rows can be
// handed out by pointer. The initialisers are positional: their order must follow SettingEntry's
// fields, and a row that leaves out the last two gets 0 for low and high.
const std::vector<SettingEntry> kCatalogue = {
    {"texttype", "pdcc_preventioncopypattern_texttype",
     "loginname printjobname printjobtime loginnameandprintjobname loginnameandprintjobtime "
     "printjobnameandprintjobtime loginnameandprintjobnameandprintjobtime",
     "userdefined", "any other word shows the text setting", "the text setting is shown instead",
     "which text the pattern repeats: placeholders \"username\", \"jobname\", \"YYYY/MM/DD hh:mm\" "
     "and their combinations, joined by a space",
     "&Text type:", SettingControl::Choice,
     "Typed text|User name|Job name|Date and time|User name and job name|User name and date|"
     "Job name and date|User name, job name and date",
     "userdefined"},
    {"text", "pdcc_preventioncopypattern_text", "<free text>", "", "empty: no text is drawn", "",
     "the text typed by the user, shown when texttype names no placeholder",
     "T&ext:", SettingControl::TypedText, "", ""},
    {"font", "pdcc_preventioncopypattern_font", "<face name>", "",
     "Arial, or \xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF "
     "when the user interface language is Japanese", "",
     "the face of the pattern text; a face that is not installed is left to the font mapper",
     "&Face:", SettingControl::Face, "", ""},
    {"fontstyle", "pdcc_preventioncopypattern_fontstyle", "regular bold italic bolditalic", "", "regular", "the text is regular",
     "weight and slant of the pattern text",
     "&Style:", SettingControl::Choice, "Regular|Bold|Italic|Bold italic", "regular"},
    {"size", "pdcc_preventioncopypattern_size", "<number, points on paper>", "", "0: one pixel high", "",
     "the text size on paper, scaled down to the miniature page",
     "Si&ze (pt):", SettingControl::Number, "", "", 1, 999},
    {"angle", "pdcc_preventioncopypattern_angle", "<number, whole degrees>", "", "0", "",
     "turns the text line counter-clockwise",
     "An&gle (\xC2\xB0):", SettingControl::Angle, "", "", -180, 180},
    {"color", "pdcc_preventioncopypattern_color", "black cyan magenta", "", "empty: black; any other word: pure black",
     "the pattern is pure black",
     "the pattern colour",
     "&Colour:", SettingControl::Choice, "Black|Cyan|Magenta", "black"},
    {"density", "pdcc_preventioncopypattern_density", "verylight light middle dark verydark", "",
     "empty: verydark; any other word: pure black", "the pattern is pure black",
     "how strongly the colour is mixed over the page: 20, 40, 60, 80 or 100 percent",
     "&Density:", SettingControl::Choice,
     "Very light (20 %)|Light (40 %)|Middle (60 %)|Dark (80 %)|Very dark (100 %)", "verydark"},
    {"position", "pdcc_preventioncopypattern_position",
     "topleft centertop topright bottomleft centerbottom bottomright", "center", "the centre of the page",
     "the copy sits in the centre",
     "where the single copy sits (not used when repeated)",
     "&Position:", SettingControl::Choice,
     "Centre|Top left|Top centre|Top right|Bottom left|Bottom centre|Bottom right", "center"},
    {"repeat", "pdcc_preventioncopypattern_repeat", "repeat repeatandrotatecarriagereturn", "off",
     "one copy, placed by position", "one copy is drawn, placed by position",
     "repeat tiles the page with copies; repeatandrotatecarriagereturn turns every second line by 180 degrees",
     "&Repeat:", SettingControl::Choice,
     "Once|Tiled over the page|Tiled, alternate lines turned", "off"},
    {"linespace", "pdcc_preventioncopypattern_linespace", "<number, points on paper>", "", "0", "",
     "extra space between repeated copies and between their lines",
     "&Line space (pt):", SettingControl::Number, "", "", 0, 999},
    {"outline", "pdcc_preventioncopypattern_outline", "on", "off", "off", "it reads as off",
     "on shows the cut-out look: a dotted background with the text blank",
     "O&utline (cut-out look)", SettingControl::Switch, "", "off"},
    {"reversepatterns", "pdcc_preventioncopypattern_reversepatterns", "on", "off", "off", "it reads as off",
     "on shows the cut-out look",
     "Reverse patterns (cut-out loo&k)", SettingControl::Switch, "", "off"},
    {"patterneffects", "", "reversepatterns reversepatternsandbackgroundonly backgroundonly", "normal textonly",
     "the plain look: the text in the pattern colour", "the look is the plain one", "each of its words shows the cut-out look",
     "Patter&n effect:", SettingControl::Choice,
     "Normal|Reverse patterns|Reverse patterns, background only|Background only", "normal"},
    {"documentsize_x", "", "<number, tenths of a millimetre>", "", "no page is drawn", "", "paper width; 2100 for A4",
     "&Width (mm):", SettingControl::PaperSide, "", ""},
    {"documentsize_y", "", "<number, tenths of a millimetre>", "", "no page is drawn", "", "paper height; 2970 for A4",
     "&Height (mm):", SettingControl::PaperSide, "", ""},
    {"orientation", "", "landscape", "portrait", "portrait", "the paper stays portrait", "landscape swaps the paper's width and height",
     "Or&ientation:", SettingControl::Choice, "Portrait|Landscape", "portrait"},
};

// A leading '<' in values marks a description such as "<face name>" instead of a list, so a real
// word must not begin with that character.
bool IsWordList(const SettingEntry &entry) { return entry.values[0] != '<'; }

// Compares whole blank-separated words, not substrings: with the list "repeat
// repeatandrotatecarriagereturn", "repeat" matches but "rotate" does not. An empty list matches
// nothing, and neither does a word with a blank in it, such as "on ".
bool HasWord(const char *list, const std::string &word) {
  std::istringstream words(list);
  std::string known;
  while (words >> known)
    if (known == word) return true;
  return false;
}

// The words of `text` in lines of at most kWidth columns, each after `lead`
// on the first line and as many blanks on the others.
std::string Wrap(const std::string &lead, const std::string &text) {
  // A line may fill all 79 columns: at column 70 an 8-letter word still fits (70 + 1 + 8 = 79),
  // while a 9-letter word moves to the next line. Lengths are counted in bytes, so text outside
  // ASCII breaks earlier than its width on screen would need.
  constexpr size_t kWidth = 79;
  std::istringstream words(text);
  std::string out = lead, word;
  size_t column = lead.size(), start = column;
  while (words >> word) {
    // The first word after the lead or the indent is exempt, so a word longer than the width
    // stands unbroken on its own line instead of leaving an empty one before it.
    if (column > start && column + 1 + word.size() > kWidth) {
      out += "\n" + std::string(lead.size(), ' ');
      column = start;
    }
    if (column > start) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
  }
  return out + "\n";
}

}  // namespace

const std::vector<SettingEntry> &SettingsCatalogue() { return kCatalogue; }

// The result points into the table, so the caller must not free it, and it stays usable while the
// program runs. The test of hostName[0] keeps an empty name from matching the rows that have no
// host name; without it, "" would find patterneffects.
const SettingEntry *FindSetting(const std::string &name) {
  for (const SettingEntry &entry : kCatalogue)
    if (name == entry.name || (entry.hostName[0] && name == entry.hostName)) return &entry;
  return nullptr;
}

// Meant for rows whose values are words; a "<...>" description would be split at its blanks as if
// it were a list. For position the words become center, topleft, centertop and so on, paired in
// that order with "Centre", "Top left", "Top centre".
std::vector<SettingChoice> SettingChoices(const SettingEntry &entry) {
  std::vector<std::string> words;
  std::istringstream plain(entry.plainWords), values(entry.values);
  std::string word;
  // Just the first plain word becomes an entry, since the others mean the same: "normal textonly"
  // adds normal, and textonly is still accepted by CheckSetting.
  if (plain >> word) words.push_back(word);
  while (values >> word) words.push_back(word);
  std::vector<SettingChoice> choices;
  std::istringstream labels(entry.wordLabels ? entry.wordLabels : "");
  std::string label;
  for (const std::string &choice : words) {
    // Labels are matched by position alone, so a word added to a row needs its label at the same
    // place. When the labels run out, or the row has none as with the Switch rows, the word itself
    // is the label.
    if (!std::getline(labels, label, '|')) label = choice;
    choices.push_back({choice, label});
  }
  return choices;
}

// The three leads "values:", "also:" and "default:" are padded to the same 11 characters, which
// lines up their texts and the wrapped lines below them.
std::string FormatSettingsCatalogue() {
  std::ostringstream out;
  out << "Settings the plug-in reads, by the renderer's name; a host may also use\n"
         "the host name shown after it. Names and words are compared exactly.\n";
  for (const SettingEntry &entry : kCatalogue) {
    out << "\n" << entry.name;
    if (entry.hostName[0]) out << "  (host name " << entry.hostName << ")";
    out << "\n" << Wrap("  values:  ", entry.values);
    // Rows without plain words skip this line, as Wrap would otherwise print a lead with nothing
    // after it.
    if (entry.plainWords[0]) out << Wrap("  also:    ", std::string(entry.plainWords) + " (the same as the default)");
    out << Wrap("  default: ", entry.byDefault) << Wrap("  ", entry.meaning);
  }
  return out.str();
}

// The name is judged before the value, so an unknown name is reported even when its value is
// empty.
std::string CheckSetting(const Setting &setting) {
  const SettingEntry *entry = FindSetting(setting.name);
  if (!entry) return "the plug-in reads no setting named \"" + setting.name + "\" (see --list-settings)";
  // Free values such as numbers and face names pass without a look at their content, and an empty
  // value counts as the default, not as a wrong word.
  if (!IsWordList(*entry) || setting.value.empty()) return "";
  if (HasWord(entry->values, setting.value) || HasWord(entry->plainWords, setting.value)) return "";
  // The note gives the renderer's name even if the setting came under its host name. For repeat
  // set to "Repeat" it reads: "Repeat" is not a word of repeat (repeat
  // repeatandrotatecarriagereturn): one copy is drawn, placed by position.
  return "\"" + setting.value + "\" is not a word of " + entry->name + " (" + entry->values + "): " +
         entry->otherWords;
}
