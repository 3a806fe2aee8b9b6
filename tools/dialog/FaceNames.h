// The font families installed on the system, as the face list offers them.
#pragma once

#include <string>
#include <vector>

// Every family EnumFontFamiliesExW reports for any character set, once,
// sorted, without the vertical ("@") variants; UTF-8.
std::vector<std::string> InstalledFaceNames();
