// Every setting the plug-in reads, as data: its name, the host name that
// turns into it, the value words it knows, its default and what it does,
// and how the settings dialog offers it. --list-settings prints it, the
// preview tool warns with it about a name or a word the plug-in would not
// recognise, and the dialog takes its labels and choices from it.
#pragma once

#include "Setting.h"

#include <string>
#include <vector>

// The control the settings dialog shows for a setting.
enum class SettingControl {
  TypedText,  // an edit box
  Choice,     // a drop-down list of the row's words
  Face,       // a combo box of the installed font families
  Number,     // an edit box with a spin button
  Angle,      // a spin box and a slider
  Switch,     // a check box: checked sends "on", unchecked the first plain word
  PaperSide,  // one side of the paper, in the dialog's paper group
};

struct SettingEntry {
  const char *name;        // the renderer's name
  const char *hostName;    // the host's name that is translated to it; "" for none
  const char *values;      // "word word ..." the plug-in recognises, or a kind of value in <>
  const char *plainWords;  // words hosts send that mean the default, so no warning
  const char *byDefault;   // what an absent, empty or unknown value does
  const char *otherWords;  // what a word the plug-in does not know gives, as a clause; "" for free values
  const char *meaning;
  // The dialog's view of the row.
  const char *label;       // '&' before the mnemonic letter
  SettingControl control;
  const char *wordLabels;  // Choice: "Label|Label|...", for the first plain word (if any), then each word of values
  const char *absentWord;  // Choice, Switch: the word whose entry shows an absent or empty value
  int low = 0, high = 0;   // Number, Angle: the spin box's range
};

// A Choice's entries in the order the dialog lists them: the first plain
// word (when the row has one), then every word of values.
struct SettingChoice {
  std::string word;
  std::string label;
};
std::vector<SettingChoice> SettingChoices(const SettingEntry &entry);

const std::vector<SettingEntry> &SettingsCatalogue();

// By renderer name or host name; null when the plug-in does not read it.
const SettingEntry *FindSetting(const std::string &name);

// The listing --list-settings prints.
std::string FormatSettingsCatalogue();

// A note for a name the plug-in ignores or a word it does not know; empty
// when the setting is one it reads as given.
std::string CheckSetting(const Setting &setting);
