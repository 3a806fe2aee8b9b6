// Pictures read back by the tools that compose or compare them: PNG, as
// the preview tool writes, and binary PPM, as the comparison corpus keeps.
#pragma once

#include "RgbPicture.h"

#include <string>

// Empty `error` on success; the message names the file otherwise.
RgbPicture ReadPicture(const std::string &path, std::string &error);
