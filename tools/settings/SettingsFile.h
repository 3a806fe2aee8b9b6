// Settings files: one NAME=VALUE a line, UTF-8 (a leading byte-order mark is
// allowed), '#' starts a comment line, blank lines are skipped, CRLF or LF.
// Blanks around the name are dropped; the value is everything after the
// first '=', kept exactly, since the plug-in compares values exactly.
#pragma once

#include "Setting.h"

#include <string>
#include <vector>

// The largest settings file read; a setting list is a few hundred bytes.
constexpr size_t kMaxSettingsFileBytes = 1 << 20;

// Adds the file's settings to `settings` in order (PutSetting). Returns an
// error message naming the line, or empty when every line was good; on an
// error nothing is added.
std::string ParseSettingsText(const std::string &bytes, std::vector<Setting> &settings);

// The same for a file by its UTF-8 name; the message names the file.
std::string ReadSettingsFile(const std::string &path, std::vector<Setting> &settings);
