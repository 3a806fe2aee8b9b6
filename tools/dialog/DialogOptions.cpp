// Reading the dialog's arguments; every mistake gets a message.
#include "DialogOptions.h"

#include <cstdio>

const char kDialogUsage[] =
    "usage: dialog [--settings FILE] [--plugin DLL] [--size WxH]\n"
    "              [--screenshot OUT.png [--window-shot OUT.png]]\n"
    "  --settings FILE      open this settings file (NAME=VALUE lines, UTF-8)\n"
    "  --plugin DLL         the plug-in to load (default: by its name, as a driver does)\n"
    "  --size WxH           the preview's size in pixels\n"
    "  --screenshot OUT     paint once, write the preview's pixels as a PNG and exit\n"
    "  --window-shot OUT    with --screenshot: also write the whole dialog\n"
    "Exit status with --screenshot: 0 painted and written; 2 bad arguments or\n"
    "settings file; 3 no usable plug-in; 4 no window; 5 the plug-in did not paint;\n"
    "6 a picture could not be read or written.\n";

namespace {

bool ParseSize(const std::string &text, int &width, int &height) {
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2) return false;
  return width > 0 && height > 0 && width <= 4096 && height <= 4096;
}

}  // namespace

std::string ParseDialogArguments(const std::vector<std::string> &arguments, DialogOptions &options) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string &argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    std::string *target = argument == "--settings"      ? &options.settings
                          : argument == "--plugin"      ? &options.plugin
                          : argument == "--screenshot"  ? &options.screenshot
                          : argument == "--window-shot" ? &options.windowShot
                                                        : nullptr;
    const bool isSize = argument == "--size";
    if (!target && !isSize) return "unknown argument " + argument;
    if (i + 1 >= arguments.size()) return argument + " needs a value";
    const std::string &value = arguments[++i];
    if (isSize) {
      if (!ParseSize(value, options.width, options.height))
        return "--size wants WxH, each from 1 to 4096, not " + value;
    } else {
      *target = value;
    }
  }
  if (!options.windowShot.empty() && options.screenshot.empty()) return "--window-shot needs --screenshot";
  return "";
}
