// Every setting the plug-in reads, as data: its name, the host name that
// turns into it, the value words it knows, its default and what it does.
// --list-settings prints it, and the tool warns with it about a name or a
// word the plug-in would not recognise.
#pragma once

#include "Setting.h"

#include <string>
#include <vector>

struct SettingEntry {
  const char *name;        // the renderer's name
  const char *hostName;    // the host's name that is translated to it; "" for none
  const char *values;      // "word word ..." the plug-in recognises, or a kind of value in <>
  const char *plainWords;  // words hosts send that mean the default, so no warning
  const char *byDefault;   // what an absent, empty or unknown value does
  const char *meaning;
};

const std::vector<SettingEntry> &SettingsCatalogue();

// By renderer name or host name; null when the plug-in does not read it.
const SettingEntry *FindSetting(const std::string &name);

// The listing --list-settings prints.
std::string FormatSettingsCatalogue();

// A note for a name the plug-in ignores or a word it does not know; empty
// when the setting is one it reads as given.
std::string CheckSetting(const Setting &setting);
