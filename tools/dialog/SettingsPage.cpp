// Controls and settings, both ways. Every label and choice comes from the
// settings catalogue; only the binding of names to control identifiers is
// the dialog's own.
#include "SettingsPage.h"

#include "DialogResources.h"
#include "FaceNames.h"
#include "NumberReading.h"
#include "PaperSizes.h"
#include "SettingsCatalogue.h"
#include "Utf.h"

#include <commctrl.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// Carries settings between a list of names with values and the dialog's controls, walking the
// catalogue and finding each control through the binding table. FillSettingsPage has to run first,
// since showing and reading take list positions for choice, face and paper numbers. Showing resets
// the bound controls, applies the given settings, and settles the paper and the angle slider last;
// reading leaves out empty values. Words outside the offered ones survive in two places: a
// choice's as an extra quoted list entry, a switch's in a map keyed by window handle.
const char kDefaultFace[] = "(Default)";

// Compares the text of the names, so the table's spelling must match the catalogue's. Null means
// that the entry has no control; callers skip it or turn it into a note.
const SettingBinding *BindingOf(const char *name) {
  for (const SettingBinding &binding : SettingBindings())
    if (std::string(binding.name) == name) return &binding;
  return nullptr;
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void AddString(HWND combo, const std::string &text) {
  const std::u16string wide = Utf8ToUtf16(text);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// Adds the labels in the order of SettingChoices, so that a list index is also an index into the
// choices; ChoiceIndex and ReadSettingsPage depend on that.
void FillChoice(HWND combo, const SettingEntry &entry) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const SettingChoice &choice : SettingChoices(entry)) AddString(combo, choice.label);
}

// The -1 for a word that is not offered also clears the selection when it is handed to
// CB_SETCURSEL.
int ChoiceIndex(const SettingEntry &entry, const std::string &word) {
  const std::vector<SettingChoice> choices = SettingChoices(entry);
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].word == word) return static_cast<int>(i);
  return -1;
}

// A word that the dialog's list does not offer is kept as it is, as a last
// entry of the list that shows it in quotes, and sent as it is; a check
// box keeps its word until it is clicked.
std::string Quoted(const std::string &word) { return "\"" + word + "\""; }

// One map for the whole process, made at first use. An entry counts only while its box is
// unchecked; ResetControl and ForgetKeptWord remove it.
std::map<HWND, std::string> &KeptSwitchWords() {
  static std::map<HWND, std::string> kept;
  return kept;
}

// Keeps at most one extra entry: a count above the number of offered choices means that the last
// entry is an earlier kept word, which goes first. With 4 choices a kept word sits at index 4, and
// the next one replaces it there.
void KeepWord(HWND combo, const SettingEntry &entry, const std::string &word) {
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  if (count > static_cast<LRESULT>(SettingChoices(entry).size())) SendMessageW(combo, CB_DELETESTRING, count - 1, 0);
  AddString(combo, Quoted(word));
  SendMessageW(combo, CB_SETCURSEL, SendMessageW(combo, CB_GETCOUNT, 0, 0) - 1, 0);
}

// Undoes Quoted: an entry "bold" is 6 characters long with its quotes, and substr(1, 4) gives the
// bare word. Anything shorter than 2 cannot hold both quotes and gives an empty word.
std::string KeptWord(HWND combo, LRESULT index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR || length < 2) return "";
  // One unit more than the length, for the terminator that CB_GETLBTEXT writes; the resize below
  // drops it again.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(length));
  return Utf16ToUtf8(text.substr(1, text.size() - 2));
}

// A named paper is looked up only when both sides are given; one side alone, or a size not in the
// list, selects Custom. CB_SETCURSEL sends no CBN_SELCHANGE, so FollowPaperChoice is called here
// to enable or lock the size boxes.
void ShowPaper(HWND dialog, bool haveWidth, int width, bool haveHeight, int height) {
  const int paper = haveWidth && haveHeight ? FindPaper(width, height) : -1;
  SendMessageW(Item(dialog, IDC_PAPER), CB_SETCURSEL, paper < 0 ? CustomPaperIndex() : paper, 0);
  SetControlText(Item(dialog, IDC_DOCUMENTSIZE_X), haveWidth ? TenthsToMillimetres(width) : "");
  SetControlText(Item(dialog, IDC_DOCUMENTSIZE_Y), haveHeight ? TenthsToMillimetres(height) : "");
  FollowPaperChoice(dialog);
}

void ResetControl(HWND dialog, const SettingBinding &binding, const SettingEntry &entry) {
  HWND control = Item(dialog, binding.control);
  switch (entry.control) {
  case SettingControl::Choice: {
    // Entries from this index on are kept words; they go, so that the list holds just the offered
    // choices again.
    const LRESULT offered = static_cast<LRESULT>(SettingChoices(entry).size());
    while (SendMessageW(control, CB_GETCOUNT, 0, 0) > offered) SendMessageW(control, CB_DELETESTRING, offered, 0);
    SendMessageW(control, CB_SETCURSEL, ChoiceIndex(entry, entry.absentWord), 0);
    break;
  }
  case SettingControl::Switch:
    SendMessageW(control, BM_SETCHECK, BST_UNCHECKED, 0);
    // Without this, a word from settings shown earlier would be sent in place of "off".
    KeptSwitchWords().erase(control);
    break;
  case SettingControl::Face:
    SendMessageW(control, CB_SETCURSEL, 0, 0);
    break;
  // Left to ShowPaper, which sets both sides and the paper list together.
  case SettingControl::PaperSide:
    break;
  default:
    SetControlText(control, "");
  }
}

// Shows one setting; a note when it cannot.
std::string ShowSetting(HWND dialog, const SettingEntry &entry, const std::string &value) {
  const SettingBinding *binding = BindingOf(entry.name);
  if (!binding) return std::string("the dialog has no control for ") + entry.name;
  HWND control = Item(dialog, binding->control);
  switch (entry.control) {
  case SettingControl::Choice: {
    // An empty value selects the same entry as a setting that is absent.
    const int index = value.empty() ? ChoiceIndex(entry, entry.absentWord) : ChoiceIndex(entry, value);
    if (index < 0) {
      KeepWord(control, entry, value);
    } else {
      SendMessageW(control, CB_SETCURSEL, index, 0);
    }
    return "";
  }
  case SettingControl::Switch:
    SendMessageW(control, BM_SETCHECK, value == "on" ? BST_CHECKED : BST_UNCHECKED, 0);
    // Another word leaves the box unchecked but is remembered, so that ReadSettingsPage sends it
    // instead of "off".
    if (!value.empty() && value != "on" && value != "off") KeptSwitchWords()[control] = value;
    return "";
  case SettingControl::Face: {
    const std::u16string wide = Utf8ToUtf16(value);
    // Starting at -1 searches the list from its first entry; the match ignores case. Index 0 is
    // the default face.
    const LRESULT index =
        value.empty() ? 0 : SendMessageW(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
    // CB_ERR is -1, which clears the selection and the box's text, so a missing face's name has to
    // be written afterwards.
    SendMessageW(control, CB_SETCURSEL, index, 0);
    if (index == CB_ERR) SetControlText(control, value);  // a face that is not installed
    return "";
  }
  default:
    SetControlText(control, value);
    if (entry.control == SettingControl::Angle) SyncAngle(dialog, false);
    return "";
  }
}

}  // namespace

// Built once and kept for the life of the program, as BindingOf hands out pointers into it.
const std::vector<SettingBinding> &SettingBindings() {
  static const std::vector<SettingBinding> bindings = {
      {"texttype", IDC_TEXTTYPE, 0, 0},
      {"text", IDC_TEXT, 0, 0},
      {"font", IDC_FONT, 0, 0},
      {"fontstyle", IDC_FONTSTYLE, 0, 0},
      {"size", IDC_TEXTSIZE, IDC_TEXTSIZE_SPIN, 0},
      {"angle", IDC_ANGLE, IDC_ANGLE_SPIN, IDC_ANGLE_SLIDER},
      {"color", IDC_COLOR, 0, 0},
      {"density", IDC_DENSITY, 0, 0},
      {"position", IDC_POSITION, 0, 0},
      {"repeat", IDC_REPEAT, 0, 0},
      {"linespace", IDC_LINESPACE, IDC_LINESPACE_SPIN, 0},
      {"patterneffects", IDC_PATTERNEFFECTS, 0, 0},
      {"outline", IDC_OUTLINE, 0, 0},
      {"reversepatterns", IDC_REVERSEPATTERNS, 0, 0},
      {"documentsize_x", IDC_DOCUMENTSIZE_X, 0, 0},
      {"documentsize_y", IDC_DOCUMENTSIZE_Y, 0, 0},
      {"orientation", IDC_ORIENTATION, 0, 0},
  };
  return bindings;
}

// "Custom" is added after the named papers, so its index equals their number: with 5 papers they
// are 0 to 4 and Custom is 5.
int CustomPaperIndex() { return static_cast<int>(PaperSizes().size()); }

// The reported length may be larger than the text really is, so the string is cut to the count
// that GetWindowTextW copied.
std::string ControlText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int got = GetWindowTextW(control, reinterpret_cast<LPWSTR>(&text[0]), length + 1);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return Utf16ToUtf8(text);
}

void SetControlText(HWND control, const std::string &text) {
  const std::u16string wide = Utf8ToUtf16(text);
  SetWindowTextW(control, reinterpret_cast<LPCWSTR>(wide.c_str()));
}

// Meant to run once for a window: the choice lists are emptied before filling, but the faces and
// papers are appended, and a second run would list them twice.
void FillSettingsPage(HWND dialog) {
  for (const SettingEntry &entry : SettingsCatalogue()) {
    const SettingBinding *binding = BindingOf(entry.name);
    if (!binding) continue;
    HWND control = Item(dialog, binding->control);
    // A check box carries its own caption; other controls have a separate label.
    const bool labelIsControl = entry.control == SettingControl::Switch;
    SetControlText(labelIsControl ? control : Item(dialog, binding->control + 1), entry.label);
    if (entry.control == SettingControl::Choice) FillChoice(control, entry);
    if (binding->spin) SendMessageW(Item(dialog, binding->spin), UDM_SETRANGE32, entry.low, entry.high);
    if (binding->slider) {
      SendMessageW(Item(dialog, binding->slider), TBM_SETRANGEMIN, FALSE, entry.low);
      SendMessageW(Item(dialog, binding->slider), TBM_SETRANGEMAX, FALSE, entry.high);
      SendMessageW(Item(dialog, binding->slider), TBM_SETPAGESIZE, 0, 15);
    }
  }
  HWND face = Item(dialog, IDC_FONT);
  // Must be the first entry: ResetControl and ShowSetting select index 0 for no face.
  AddString(face, kDefaultFace);
  for (const std::string &name : InstalledFaceNames()) AddString(face, name);
  HWND paper = Item(dialog, IDC_PAPER);
  for (const PaperSize &size : PaperSizes()) AddString(paper, size.name);
  AddString(paper, "Custom");
}

// The result follows the catalogue's order, not that of the settings shown before.
std::vector<Setting> ReadSettingsPage(HWND dialog) {
  std::vector<Setting> settings;
  for (const SettingEntry &entry : SettingsCatalogue()) {
    const SettingBinding *binding = BindingOf(entry.name);
    if (!binding) continue;
    HWND control = Item(dialog, binding->control);
    std::string value;
    switch (entry.control) {
    case SettingControl::Choice: {
      const std::vector<SettingChoice> choices = SettingChoices(entry);
      const LRESULT index = SendMessageW(control, CB_GETCURSEL, 0, 0);
      // The entry of an absent setting sends nothing, as a file that
      // does not name the setting, so that no note speaks of it.
      if (index >= 0 && static_cast<size_t>(index) < choices.size() && choices[index].word != entry.absentWord)
        value = choices[index].word;
      // An index past the offered choices is the entry that KeepWord added.
      if (index >= 0 && static_cast<size_t>(index) >= choices.size()) value = KeptWord(control, index);
      break;
    }
    case SettingControl::Switch: {
      const auto kept = KeptSwitchWords().find(control);
      const bool checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
      // A checked box wins over a kept word, and a kept word over "off", so a switch is sent in
      // either state.
      value = checked ? "on" : kept != KeptSwitchWords().end() ? kept->second : "off";
      break;
    }
    case SettingControl::Face:
      // Reads the box's text and not the selection, so that a face that is not installed is sent
      // too.
      value = ControlText(control);
      if (value == kDefaultFace) value.clear();
      break;
    case SettingControl::PaperSide: {
      const LRESULT paper = SendMessageW(Item(dialog, IDC_PAPER), CB_GETCURSEL, 0, 0);
      const bool isWidth = binding->control == IDC_DOCUMENTSIZE_X;
      int tenths = 0;
      // A named paper sends its sizes from the table, with no detour through the millimetre text.
      // Custom reads the box, and a text that does not convert leaves the side out.
      if (paper >= 0 && paper < CustomPaperIndex()) {
        value = std::to_string(isWidth ? PaperSizes()[paper].width : PaperSizes()[paper].height);
      } else if (MillimetresToTenths(ControlText(control), tenths)) {
        value = std::to_string(tenths);
      }
      break;
    }
    default:
      value = ControlText(control);
    }
    if (!value.empty()) settings.push_back({entry.name, value});
  }
  return settings;
}

// Resetting comes first, so that nothing of the earlier settings remains where the new ones are
// silent. Paper sides are only collected in the loop, because the paper can be chosen only when
// both are known; a side given twice keeps the later value.
std::vector<std::string> ShowOnSettingsPage(HWND dialog, const std::vector<Setting> &settings) {
  for (const SettingEntry &entry : SettingsCatalogue())
    if (const SettingBinding *binding = BindingOf(entry.name)) ResetControl(dialog, *binding, entry);
  std::vector<std::string> notes;
  bool haveWidth = false, haveHeight = false;
  int width = 0, height = 0;
  for (const Setting &setting : settings) {
    const SettingEntry *entry = FindSetting(setting.name);
    if (!entry) {
      notes.push_back(CheckSetting(setting));
      continue;
    }
    if (entry->control == SettingControl::PaperSide) {
      // The boxes show millimetres: a text that is not all number shows
      // the number the plug-in reads of it.
      const bool isWidth = std::string(entry->name) == "documentsize_x";
      const NumberReading reading = ReadSettingNumber(setting.value, UserDecimalSeparator());
      (isWidth ? haveWidth : haveHeight) = !setting.value.empty();
      (isWidth ? width : height) = reading.value;
      if (!setting.value.empty() && (!reading.whole || !reading.anyDigits))
        notes.push_back(setting.name + "=" + setting.value + " is shown as " + TenthsToMillimetres(reading.value) +
                        " mm, the number the plug-in reads of it");
      continue;
    }
    const std::string note = ShowSetting(dialog, *entry, setting.value);
    if (!note.empty()) notes.push_back(note);
  }
  ShowPaper(dialog, haveWidth, width, haveHeight, height);
  // Needed when no angle is given: the reset emptied the box but did not move the slider, which
  // now goes to 0.
  SyncAngle(dialog, false);
  return notes;
}

// No selection counts as custom. A named paper overwrites both boxes and locks them; going back to
// Custom unlocks them with those numbers still in place.
void FollowPaperChoice(HWND dialog) {
  const LRESULT paper = SendMessageW(Item(dialog, IDC_PAPER), CB_GETCURSEL, 0, 0);
  const bool custom = paper < 0 || paper >= CustomPaperIndex();
  if (!custom) {
    SetControlText(Item(dialog, IDC_DOCUMENTSIZE_X), TenthsToMillimetres(PaperSizes()[paper].width));
    SetControlText(Item(dialog, IDC_DOCUMENTSIZE_Y), TenthsToMillimetres(PaperSizes()[paper].height));
  }
  EnableWindow(Item(dialog, IDC_DOCUMENTSIZE_X), custom);
  EnableWindow(Item(dialog, IDC_DOCUMENTSIZE_Y), custom);
}

void FollowFaceChoice(HWND dialog) {
  HWND face = Item(dialog, IDC_FONT);
  const LRESULT index = SendMessageW(face, CB_GETCURSEL, 0, 0);
  const LRESULT length = index < 0 ? CB_ERR : SendMessageW(face, CB_GETLBTEXTLEN, index, 0);
  // Without a selected entry the box keeps its text.
  if (length == CB_ERR) return;
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(face, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
  SetWindowTextW(face, reinterpret_cast<LPCWSTR>(text.c_str()));
}

// Otherwise checking and unchecking the box would bring the old word back instead of "off".
void ForgetKeptWord(HWND dialog, int id) { KeptSwitchWords().erase(Item(dialog, id)); }

// Moving the slider rewrites the box, but the box only moves the slider and keeps its text as
// typed.
void SyncAngle(HWND dialog, bool fromSlider) {
  HWND slider = Item(dialog, IDC_ANGLE_SLIDER);
  if (fromSlider) {
    SetControlText(Item(dialog, IDC_ANGLE), std::to_string(SendMessageW(slider, TBM_GETPOS, 0, 0)));
    return;
  }
  const std::string text = ControlText(Item(dialog, IDC_ANGLE));
  char *end = nullptr;
  const double angle = std::strtod(text.c_str(), &end);
  // The bounds are tested before rounding because lround has no defined result for a number that
  // does not fit a long. 12.5 becomes 13; 400 is clamped to 180 below; 2000000 or a text without a
  // number gives 0.
  const long whole = std::isfinite(angle) && std::fabs(angle) < 1e6 ? std::lround(angle) : 0;
  SendMessageW(slider, TBM_SETPOS, TRUE, whole < -180 ? -180 : whole > 180 ? 180 : whole);
}
