// Reading the dialog's arguments; every mistake gets a message.
#include "DialogOptions.h"

#include "PreviewOptions.h"

#include <cstdio>

const char kFirstPreviewSize[] = "439x353";

// The largest side and the first size are put in from the constants, so the side limit printed
// here is the one ParseSize enforces.
std::string DialogUsage() {
  const std::string most = std::to_string(kMaxPictureSide);
  return "usage: dialog [--settings FILE [--without-defaults]] [--plugin DLL] [--size WxH]\n"
         "              [--screenshot OUT.png [--window-shot OUT.png]]\n"
         "       dialog --help\n"
         "The copy-prevention pattern settings as a driver's dialog shows them, with the\n"
         "plug-in's live preview.\n"
         "  --settings FILE      open this settings file (NAME=VALUE lines, UTF-8); it fills\n"
         "                       in only what it names, over the defaults\n"
         "  --without-defaults   with --settings: over nothing, so that the preview is what\n"
         "                       the plug-in paints for that file alone\n"
         "  --plugin DLL         the plug-in to load (default: by its name, as a driver does)\n"
         "  --size WxH           the preview's size in pixels, 1 to " + most + " each (default: the\n"
         "                       preview follows the window, " + std::string(kFirstPreviewSize) + " at first at 96 dpi)\n"
         "  --screenshot OUT     paint once, write the preview's pixels as a PNG and exit\n"
         "  --window-shot OUT    with --screenshot: also write the whole dialog\n"
         "  --help               this text\n"
         "The defaults are the file dialog-defaults.txt beside the program, in the same\n"
         "form; a paper it does not name comes from the user's locale (Letter or A4).\n"
         "The line under the preview says where the plug-in will not draw what the\n"
         "controls ask (the preview tool's notes); --screenshot prints them on standard\n"
         "error. Exit status with --screenshot: 0 painted and written; 2 bad arguments or\n"
         "settings file; 3 no usable plug-in; 4 no window; 5 the plug-in did not paint;\n"
         "6 a picture could not be read or written. Arguments that are wrong are told on\n"
         "standard error before any window opens.\n";
}

namespace {

// The extra %c catches trailing text: "439x353" fills two fields and passes, "439x353px" fills
// three and "439x" one, and both fail. The numbers are written before the range check, so width
// and height may have changed even when the result is false.
bool ParseSize(const std::string &text, int &width, int &height) {
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2) return false;
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

}  // namespace

// Reads left to right and stops at the first mistake, with the options read so far already stored.
// A repeated option keeps its last value.
std::string ParseDialogArguments(const std::vector<std::string> &arguments, DialogOptions &options) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string &argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      // Help ends the reading at once: later arguments are not looked at, and the checks on
      // combinations are skipped.
      options.help = true;
      return "";
    }
    if (argument == "--without-defaults") {
      options.overDefaults = false;
      continue;
    }
    // Points at the member that takes the value. It stays null both for --size, which needs
    // parsing, and for an unknown argument, so isSize has to tell the two apart.
    std::string *target = argument == "--settings"      ? &options.settings
                          : argument == "--plugin"      ? &options.plugin
                          : argument == "--screenshot"  ? &options.screenshot
                          : argument == "--window-shot" ? &options.windowShot
                                                        : nullptr;
    const bool isSize = argument == "--size";
    // Tested before the missing value, so that an unknown argument in last place is reported as
    // unknown.
    if (!target && !isSize) return "unknown argument \"" + argument + "\"";
    if (i + 1 >= arguments.size()) return argument + " needs a value";
    // Takes the next argument whatever it looks like, and the increment keeps the loop from
    // reading it again: "--settings --help" names a file called "--help".
    const std::string &value = arguments[++i];
    if (isSize) {
      if (!ParseSize(value, options.width, options.height))
        return "--size wants WxH, each from 1 to " + std::to_string(kMaxPictureSide) + ", not \"" + value + "\"";
    } else {
      *target = value;
    }
  }
  // These two checks wait until all arguments are read, so the order on the command line does not
  // matter. An empty value counts as not given.
  if (!options.windowShot.empty() && options.screenshot.empty()) return "--window-shot needs --screenshot";
  if (!options.overDefaults && options.settings.empty()) return "--without-defaults needs --settings";
  return "";
}
