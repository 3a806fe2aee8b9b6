// Settings as the preview tool's settings files hold them: NAME=VALUE
// lines in UTF-8. Save and Copy both write this text.
#pragma once

#include "Setting.h"

#include <string>
#include <vector>

std::string FormatSettingsText(const std::vector<Setting> &settings);

// Writes the text to a file by its UTF-8 name; an error message, or empty.
std::string WriteSettingsFile(const std::string &path, const std::vector<Setting> &settings);
