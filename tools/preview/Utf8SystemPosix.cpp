// Linux: arguments and file names are already bytes, taken as UTF-8.
#include "Utf8System.h"

std::vector<std::string> ProgramArguments(int argc, char **argv) { return std::vector<std::string>(argv, argv + argc); }

FILE *OpenFileUtf8(const std::string &path, const char *mode) { return std::fopen(path.c_str(), mode); }

bool RemoveFileUtf8(const std::string &path) { return std::remove(path.c_str()) == 0; }
