// One setting as the preview tool collects it: name and value in UTF-8,
// turned into UTF-16 only when the list is handed to the plug-in.
#pragma once

#include <string>
#include <vector>

struct Setting {
  std::string name;
  std::string value;
};

inline bool operator==(const Setting &a, const Setting &b) { return a.name == b.name && a.value == b.value; }

// A later value for a name replaces the earlier one in its place, so that
// a --set after a settings file overrides that file.
void PutSetting(std::vector<Setting> &settings, Setting setting);
