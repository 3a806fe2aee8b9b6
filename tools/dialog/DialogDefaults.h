// The settings a new dialog starts with, and the base a settings file fills
// in: the file dialog-defaults.txt beside the program, with the user's
// paper where the file names none.
#pragma once

#include "Setting.h"

#include <string>
#include <vector>

// dialog-defaults.txt in the program's folder.
std::string DefaultsPath();

// The file's settings over the locale's paper. A file that cannot be read
// leaves the paper alone, with `error` saying why.
std::vector<Setting> ReadDialogDefaults(const std::string &path, std::string &error);

// documentsize_x and documentsize_y of Letter where the user's locale
// prints on Letter, of A4 elsewhere.
std::vector<Setting> LocalePaper();
