// The notes, one row of the advice table each, over the settings as the
// plug-in will hold them: host names translated, and of two names that
// become one, the one that sorts first kept, as the plug-in keeps it.
#include "SettingAdvice.h"

#include "FaceCoverage.h"
#include "NumberReading.h"
#include "SettingsCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// A setting as the plug-in reads it, with the name it was given under.
struct Held {
  // The map's key is the renderer's name; this one is kept so that a note quotes what the user
  // wrote.
  std::string givenName;
  std::string value;
};
using HeldSettings = std::map<std::string, Held>;

// Renderer names, since they are looked up among the keys of HeldSettings; their order is the
// order of the notes.
const char *const kNumbers[] = {"size", "angle", "linespace", "documentsize_x", "documentsize_y"};
const char kA4[] = "documentsize_x=2100 and documentsize_y=2970 for A4";

// A name the catalogue does not know passes through unchanged and is held under itself.
std::string RendererName(const std::string &name) {
  const SettingEntry *entry = FindSetting(name);
  return entry ? entry->name : name;
}

// Sorts a copy by the given name, then fills the map first come, first kept. The sort does not
// keep equal names in order, so the list should hold each name once, as PutSetting leaves it.
HeldSettings HoldAsThePluginDoes(const std::vector<Setting> &settings, std::vector<std::string> &notes) {
  std::vector<Setting> sorted = settings;
  std::sort(sorted.begin(), sorted.end(), [](const Setting &a, const Setting &b) { return a.name < b.name; });
  HeldSettings held;
  for (const Setting &setting : sorted) {
    const std::string name = RendererName(setting.name);
    // emplace leaves an existing entry alone, so on a clash `place` is the earlier setting, the
    // one that wins.
    const auto [place, inserted] = held.emplace(name, Held{setting.name, setting.value});
    if (!inserted)
      notes.push_back("both " + place->second.givenName + " and " + setting.name + " are set: the plug-in reads " +
                      place->second.givenName + "=" + place->second.value + " and ignores " + setting.name);
  }
  return held;
}

// An empty value counts as absent, so callers test for null only. The pointer leads into `held`
// and lasts as long as that entry does.
const Held *Find(const HeldSettings &held, const std::string &name) {
  const auto found = held.find(name);
  return found == held.end() || found->second.value.empty() ? nullptr : &found->second;
}

std::string Shown(const Held &setting) { return setting.givenName + "=" + setting.value; }

std::vector<std::string> Words(const char *list) {
  std::istringstream in(list);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Changes ASCII letters only, which leaves the bytes of multi-byte UTF-8 characters as they are.
std::string Lower(std::string text) {
  for (char &c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Counts the insertions, deletions and replacements that turn `a` into `b`, keeping a single row
// of the table: after round i, row[j] is the distance from the first i bytes of `a` to the first j
// of `b`. "centre" to "center" gives 2. It counts bytes, so one non-ASCII character can weigh more
// than one.
size_t EditDistance(const std::string &a, const std::string &b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous row's value at j - 1, which the write to row[j - 1] has already replaced.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      // In order: drop a byte of `a`, insert one of `b`, or go on from the diagonal, free when the
      // two bytes match.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The candidate meant by `given`: the same but for case and blanks, or a
// slip or two away (fewer than half its letters); empty when none is near.
std::string Nearest(const std::string &given, const std::vector<std::string> &candidates) {
  const size_t first = given.find_first_not_of(" \t");
  // Only the given word is lowered, so a capital in a candidate would count as a slip.
  const std::string bare = Lower(first == std::string::npos ? "" : given.substr(first, given.find_last_not_of(" \t") - first + 1));
  std::string best;
  // Starting at 3 with a strict comparison admits distances 0 to 2, and the earlier candidate wins
  // a tie.
  size_t bestDistance = 3;
  for (const std::string &candidate : candidates) {
    const size_t distance = bare == candidate ? 0 : EditDistance(bare, candidate);
    // Short words get less leeway: four letters allow one slip (2 < 4) but not two (4 < 4 fails).
    // An empty word matches nothing, as 0 < 0 fails too.
    if (distance < bestDistance && 2 * distance < bare.size()) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

std::string Blanks(size_t count) { return std::to_string(count) + (count == 1 ? " blank" : " blanks"); }

// Blanks the plug-in keeps as part of a word or a name, which is then
// another word or name.
std::string BlanksAround(const std::string &value) {
  const size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // For " bold  ", seven bytes with the last letter at index 4, this gives 7 - 4 - 1 = 2 trailing
  // blanks.
  const size_t trailing = value.size() - value.find_last_not_of(" \t") - 1;
  if (first == 0 && trailing == 0) return "";
  const std::string where = first && trailing ? "begins with " + Blanks(first) + " and ends in " + Blanks(trailing)
                            : first           ? "begins with " + Blanks(first)
                                              : "ends in " + Blanks(trailing);
  return " (it " + where + ", which the plug-in keeps)";
}

// Unknown names and words, from the catalogue, with the one probably meant.
void NoteNamesAndWords(const std::vector<Setting> &settings, std::vector<std::string> &notes) {
  std::vector<std::string> names;
  for (const SettingEntry &entry : SettingsCatalogue()) names.push_back(entry.name);
  // Walks the settings as given, not the held ones, so a setting that loses to another name for
  // the same thing is still checked.
  for (const Setting &setting : settings) {
    const std::string note = CheckSetting(setting);
    if (note.empty()) continue;
    const SettingEntry *entry = FindSetting(setting.name);
    // A known name has its value compared with the catalogue's words, an unknown one has its name
    // compared instead, so at most one of the two suggestions is filled.
    const std::string meant = Nearest(setting.value, entry ? Words(entry->values) : std::vector<std::string>{});
    const std::string meantName = entry ? "" : Nearest(setting.name, names);
    std::string hint = entry ? BlanksAround(setting.value) : "";
    if (!meant.empty()) hint += "; did you mean " + meant + "?";
    if (!meantName.empty()) hint += "; did you mean " + meantName + "?";
    notes.push_back(note + hint);
  }
}

// Numbers that are not wholly numbers, or beyond the range; size and the
// paper have notes of their own for a zero.
void NoteNumbers(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  for (const char *name : kNumbers) {
    const Held *setting = Find(held, name);
    if (!setting) continue;
    const NumberReading reading = ReadSettingNumber(setting->value, context.decimalSeparator);
    // A size or paper side that reads as 0 is reported by NoteSize or NotePaper. Angle and
    // linespace have no such note, so a text like angle=abc must be reported here.
    const bool zeroHasItsOwnNote = reading.value == 0 && std::string(name) != "angle" && std::string(name) != "linespace";
    // Tested first because an out-of-range number is replaced by -2147483648, which would make the
    // advice below meaningless.
    if (!reading.inRange) {
      notes.push_back(Shown(*setting) + " is beyond the plug-in's whole numbers and reads as -2147483648" +
                      (std::string(name) == "angle" ? ", another angle: set -180 to 180" : ": set a smaller number"));
    } else if (!reading.whole && !zeroHasItsOwnNote) {
      // size=36pt reads as 36 and stops at "pt", so the note offers size=36. A value such as 36.5
      // is wholly a number and gets no note, though it rounds to 37.
      notes.push_back(Shown(*setting) + " reads as " + std::to_string(reading.value) + " (reading stops at \"" +
                      reading.rest + "\"): write " + setting->givenName + "=" + std::to_string(reading.value) +
                      " if that is what you mean");
    }
  }
}

// Absent, empty and non-numeric values all give 0, so a caller that must tell them apart asks Find
// first. A number out of range gives INT_MIN.
int ReadNumber(const HeldSettings &held, const char *name, const AdviceContext &context) {
  const Held *setting = Find(held, name);
  return setting ? ReadSettingNumber(setting->value, context.decimalSeparator).value : 0;
}

// The plug-in turns tenths of a millimetre into hundredths of an inch,
// rounded: under 2 tenths gives no side at all.
void NotePaper(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  // With both sides absent one note covers the page; otherwise each side is judged by itself and
  // may add its own.
  const Held *x = Find(held, "documentsize_x");
  const Held *y = Find(held, "documentsize_y");
  if (!x && !y) {
    notes.push_back(std::string("no documentsize_x/documentsize_y: no page is drawn; set the paper in tenths of a "
                                "millimetre, as ") + kA4);
    return;
  }
  for (const auto &[setting, name] : {std::pair{x, "documentsize_x"}, std::pair{y, "documentsize_y"}}) {
    if (!setting) {
      notes.push_back(std::string("no ") + name + ": no page is drawn; set both, as " + kA4);
    } else if (const int tenths = ReadNumber(held, name, context); tenths >= -1 && tenths <= 1) {
      // One tenth is 100/254 = 0.39 hundredths of an inch and rounds to 0, while two tenths are
      // 0.79 and round to 1, hence the limits -1 and 1.
      notes.push_back(Shown(*setting) + (tenths == 0 ? " reads as 0" : " is under 0.2 mm") +
                      ": no page is drawn; set both in tenths of a millimetre, as " + kA4);
    }
  }
}

void NoteSize(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  const Held *size = Find(held, "size");
  if (!size) {
    // An absent size and one that reads as 0 end the same way, but only the second has a setting
    // to quote.
    notes.push_back("no size: the text is 1 pixel high; set size in points on paper, as size=36");
  } else if (ReadNumber(held, "size", context) == 0) {
    notes.push_back(Shown(*size) + " reads as 0: the text is 1 pixel high; set size in points on paper, as size=36");
  }
}

// Paper height in points, after the orientation; 0 when there is none.
double PaperHeightPoints(const HeldSettings &held, const AdviceContext &context) {
  // Landscape makes the given width the height on the page; any other value, or none, leaves
  // documentsize_y as the height.
  const Held *orientation = Find(held, "orientation");
  const bool landscape = orientation && orientation->value == "landscape";
  const int tenths = ReadNumber(held, landscape ? "documentsize_x" : "documentsize_y", context);
  // An inch is 254 tenths of a millimetre and 72 points, so A4's 2970 gives 841.9 points, and its
  // 2100, in landscape, 595.3.
  return tenths / 254.0 * 72.0;
}

// A character taller than the paper: the page shows a part of one, which
// may well be blank.
void NoteSizeBeyondPaper(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  const Held *size = Find(held, "size");
  const double paper = PaperHeightPoints(held, context);
  // Below one point there is no height worth comparing; that covers an absent side, zero and
  // negative numbers.
  if (!size || paper < 1) return;
  const int points = ReadNumber(held, "size", context);
  // Converted to double before abs because the size may be INT_MIN, whose absolute value does not
  // fit an int. A negative size is compared by its magnitude.
  if (std::abs(static_cast<double>(points)) <= paper) return;
  // The height is shown cut to whole points, 841 for A4, while the comparison above uses the full
  // 841.9.
  notes.push_back(Shown(*size) + " is taller than the paper (" + std::to_string(static_cast<int>(paper)) +
                  " points high): the page shows at most a part of one character, often none; set a size under " +
                  std::to_string(static_cast<int>(paper)));
}

// The match is exact, so a word with other case or stray blanks counts as not tiled.
bool IsTiled(const HeldSettings &held) {
  const Held *repeat = Find(held, "repeat");
  return repeat && (repeat->value == "repeat" || repeat->value == "repeatandrotatecarriagereturn");
}

void NoteLineSpace(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  const Held *space = Find(held, "linespace");
  // The overlap concerns repeated copies, so without tiling a negative line space passes without a
  // note.
  if (!space || !IsTiled(held) || ReadNumber(held, "linespace", context) >= 0) return;
  notes.push_back(Shown(*space) + " is negative: neighbouring copies and lines overlap; set linespace=0 or more");
}

// True when texttype is one of the words the catalogue lists for it. An absent or unlisted type
// means the text setting is what gets drawn, and the text and face notes rely on this.
bool IsPlaceholderType(const HeldSettings &held) {
  const Held *type = Find(held, "texttype");
  const SettingEntry *entry = FindSetting("texttype");
  if (!type || !entry) return false;
  const std::vector<std::string> words = Words(entry->values);
  return std::find(words.begin(), words.end(), type->value) != words.end();
}

void NoteIgnoredText(const HeldSettings &held, const AdviceContext &, std::vector<std::string> &notes) {
  const Held *text = Find(held, "text");
  if (!text || !IsPlaceholderType(held)) return;
  // texttype can be dereferenced because IsPlaceholderType is true only when Find returned it.
  notes.push_back(Shown(*text) + " is not drawn: " + Shown(*Find(held, "texttype")) +
                  " shows its placeholder instead; set texttype=userdefined to draw the text");
}

// What the face check names: the face the settings ask for, or the default.
std::string AskedFace(const HeldSettings &held, const AdviceContext &context) {
  const Held *font = Find(held, "font");
  return font ? font->value : context.defaultFace;
}

bool FaceMissing(const HeldSettings &held, const AdviceContext &context) {
  // Only a face the user set is judged, never the default one. Without a faceInstalled callback
  // nothing is reported as missing.
  return Find(held, "font") && context.faceInstalled && !context.faceInstalled(AskedFace(held, context));
}

// The text setting counts only when no placeholder type overrides it; otherwise a plain sample
// line takes its place.
std::string DrawnText(const HeldSettings &held) {
  const Held *text = Find(held, "text");
  return IsPlaceholderType(held) || !text ? "username jobname YYYY/MM/DD hh:mm" : text->value;
}

void NoteFace(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  if (!FaceMissing(held, context)) return;
  const Held *font = Find(held, "font");
  std::string note = Shown(*font) + " names no installed face" + BlanksAround(font->value) +
                     ": the font mapper draws another in its place; set font= to an installed face";
  // Both no callback (0) and a platform that cannot tell (-1) fail the test for more than 0, so
  // the note then leaves out the count.
  const int missing = context.missingCharacters ? context.missingCharacters(font->value, DrawnText(held)) : 0;
  if (missing > 0 && !IsPlaceholderType(held))
    note += ", one that has the text's characters (the face drawn instead lacks " + std::to_string(missing) +
            " of them)";
  notes.push_back(note);
}

void NoteText(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  // A placeholder does not draw the text setting, so its absence, blanks or missing glyphs do not
  // matter.
  if (IsPlaceholderType(held)) return;
  const Held *type = Find(held, "texttype");
  const Held *text = Find(held, "text");
  const std::string shows = type ? Shown(*type) + " shows the text setting" : "with no texttype the text setting shows";
  if (!text) {
    notes.push_back("no text: " + shows + ", which is empty, so no text is drawn; set text=..., or a placeholder "
                    "such as texttype=loginname");
    return;
  }
  // Find has already turned an empty value into null, so what is caught here is spaces and tabs
  // alone.
  if (text->value.find_first_not_of(" \t") == std::string::npos) {
    notes.push_back(Shown(*text) + " is only blanks: nothing shows on the page");
    return;
  }
  if (!context.missingCharacters || FaceMissing(held, context)) return;  // the face note says it
  const Held *font = Find(held, "font");
  const std::string face = AskedFace(held, context);
  const int missing = context.missingCharacters(face, text->value);
  // Also ends on -1, the answer when the platform cannot tell.
  if (missing <= 0) return;
  std::string note = "the face " + face + " lacks " + std::to_string(missing) + " of the text's characters: they draw "
                     "as boxes; set font= to a face that has them";
  // Offered only without a font setting, since the UI language chooses the face only then.
  if (!font) note += ", or use a user interface language whose default face has them (such as LANG=ja_JP.UTF-8 for Japanese)";
  notes.push_back(note);
}

// A left place turned clockwise swings the text's lower-left corner past
// the left edge by the text's height times the sine of the turn: the first
// letter's side bearing takes a turn of a few degrees, and from 5 degrees
// on the letter is cut. Turned beyond a right angle, the text runs
// leftward off the page.
void NoteLeftEdge(const Held &position, int angle, int turn, std::vector<std::string> &notes) {
  if (position.value != "topleft" && position.value != "bottomleft") return;
  // NotePosition calls this only for turns that do not leave by the top or bottom edge. So topleft
  // is noted from -179 to -5 degrees and bottomleft from 91 to 179.
  if (!((turn <= -5 && turn > -180) || turn > 90)) return;
  std::string other = position.value;
  other.replace(other.find("left"), 4, "right");
  notes.push_back(Shown(position) + " at angle " + std::to_string(angle) +
                  " aligns the unturned text with the page's left edge, so the turned text leaves the page there "
                  "and its start is cut: set position=" + other + ", or no position for the centre");
}

// The six named places align the unturned text with the page's edges: a
// top place turned upward, or a bottom place turned downward, leaves the
// page at once.
void NotePosition(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  const Held *position = Find(held, "position");
  if (!position) return;
  // Tiling comes first because no edge advice applies once the copies cover the page.
  if (IsTiled(held)) {
    notes.push_back(Shown(*position) + " has no effect with " + Shown(*Find(held, "repeat")) +
                    ": the copies cover the page");
    return;
  }
  const std::string place = position->value;
  const bool top = place == "topleft" || place == "centertop" || place == "topright";
  const bool bottom = place == "bottomleft" || place == "centerbottom" || place == "bottomright";
  // Any other word is left to the catalogue check in NoteNamesAndWords.
  if (!top && !bottom) return;
  const int angle = ReadNumber(held, "angle", context);
  // The remainder keeps the sign of `angle`, so 360 is added before the second one: 270 becomes
  // 810 % 360 - 180 = -90, and -270 becomes 90. Exactly 180 becomes -180, which is why the half
  // turn is tested as -180 below.
  const int turn = ((angle % 360) + 360 + 180) % 360 - 180;  // -180 to 179
  const bool leaves = top ? (turn > 0 || turn == -180) : (turn < 0 && turn != -180);
  if (!leaves) {
    // The text stays clear of its own edge, but a left place may still lose its start at the side.
    NoteLeftEdge(*position, angle, turn, notes);
    return;
  }
  std::string other = place;
  // Swaps the edge inside the word and keeps the rest: centertop becomes centerbottom, bottomleft
  // becomes topleft.
  other.replace(top ? other.find("top") : other.find("bottom"), top ? 3 : 6, top ? "bottom" : "top");
  notes.push_back(Shown(*position) + " at angle " + std::to_string(angle) +
                  " aligns the unturned text with the page's " + (top ? "top" : "bottom") +
                  " edge, so the turned text leaves the page and little of it shows: set position=" + other +
                  ", or no position for the centre");
}

void NoteAngle(const HeldSettings &held, const AdviceContext &context, std::vector<std::string> &notes) {
  const Held *setting = Find(held, "angle");
  if (!setting) return;
  const NumberReading reading = ReadSettingNumber(setting->value, context.decimalSeparator);
  // Numbers out of range already have a note from NoteNumbers, and both ends, -180 and 180, are
  // accepted.
  if (!reading.inRange || (reading.value >= -180 && reading.value <= 180)) return;
  // Same reduction as in NotePosition: 270 gives -90, 360 gives 0 and 540 gives -180.
  const int same = ((reading.value % 360) + 360 + 180) % 360 - 180;
  notes.push_back(Shown(*setting) + " lies outside -180 to 180, which the plug-in does not reduce (repeated copies "
                  "then start from another place): set angle=" + std::to_string(same) + " for the same turn");
}

// The checks over the held settings, in the order their notes are given.
using AdviceCheck = void (*)(const HeldSettings &, const AdviceContext &, std::vector<std::string> &);
struct AdviceRow {
  const char *concern;
  AdviceCheck check;
};
// Each check reads only the held settings and the context and appends to the notes, so moving a
// row changes the order of the notes but not their wording. Several checks stay silent on a case
// another row reports, so removing a row can leave that case without a note.
const AdviceRow kAdviceTable[] = {
    {"no page", NotePaper},
    {"no size", NoteSize},
    {"a size taller than the paper", NoteSizeBeyondPaper},
    {"numbers read otherwise than written", NoteNumbers},
    {"an angle outside -180 to 180", NoteAngle},
    {"tiled copies that overlap", NoteLineSpace},
    {"a text that is not drawn", NoteIgnoredText},
    {"a face that is not installed", NoteFace},
    {"no text, or characters the face lacks", NoteText},
    {"a position that sends the text off the page", NotePosition},
};

}  // namespace

// Fills the context from the running system, so the same settings can give other notes on another
// machine or under another user's language.
AdviceContext PlatformAdviceContext() {
  AdviceContext context;
  context.decimalSeparator = UserDecimalSeparator();
  context.defaultFace = DefaultFaceName();
  context.missingCharacters = MissingCharacters;
  context.faceInstalled = FaceInstalled;
  return context;
}

// Names and words are checked on the raw list before host names are translated;
// HoldAsThePluginDoes then adds its notes on clashing names, and the table's checks see only the
// settings that won.
std::vector<std::string> AdviseOnSettings(const std::vector<Setting> &settings, const AdviceContext &context) {
  std::vector<std::string> notes;
  NoteNamesAndWords(settings, notes);
  const HeldSettings held = HoldAsThePluginDoes(settings, notes);
  for (const AdviceRow &row : kAdviceTable) row.check(held, context, notes);
  return notes;
}
