// Binary PPM (P6), the plain picture format the comparison corpus keeps:
// quick to write from both builds, read back by ReadPicture.
#pragma once

#include "RgbPicture.h"

#include <string>

// False with `error` (naming the path and the system's reason).
bool WritePpmFile(const std::string &path, const RgbPicture &picture, std::string &error);
