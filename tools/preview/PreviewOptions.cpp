// Parsing the preview tool's arguments: every mistake gives a message that
// says which argument and what was wanted.
#include "PreviewOptions.h"

#include "SettingsFile.h"
#include "Utf.h"

#include <cstdio>

// Turns the command line into a PreviewOptions and later its setting sources into one list of
// settings. ParsePreviewArguments walks the arguments once, passing an option that takes a value
// to ParseValued, which stores it or queues a source. Files named by --settings are not opened
// during parsing; GatherSettings reads them afterwards, in command-line order. An error travels up
// as a message, and an empty string means success.
const char kPreviewUsage[] =
    "usage: preview [options] -o FILE.png\n"
    "       preview --list-settings | --help\n"
    "Loads the preview plug-in, hands it the settings and writes what it painted.\n"
    "  -o FILE               the PNG to write; - for standard output\n"
    "  --set NAME=VALUE      one setting, host or renderer name, UTF-8; repeatable\n"
    "  --settings FILE       settings from a file: NAME=VALUE a line, UTF-8, '#' comments;\n"
    "                        repeatable; a later value for a name replaces an earlier one\n"
    "  --size WxH            the picture in pixels, 1 to 8192 each (default 300x200)\n"
    "  --plugin FILE         the plug-in to load (default: the one beside this program)\n"
    "  --quiet               no notes (see below)\n"
    "  --list-settings       every setting name with its value words, then exit\n"
    "  --help                this text\n"
    "Exit status: 0 painted; 2 bad arguments or settings file; 3 the plug-in did not\n"
    "load; 4 no picture of that size; 5 no preview object; 6 the PNG was not written;\n"
    "7 the plug-in answered that it did not paint. The PNG is written only when the\n"
    "plug-in painted. A file is replaced whole: a failed run leaves no file and an\n"
    "existing one as it was; a symbolic link's target is replaced so, the link kept.\n"
    "A device or a pipe (/dev/stdout, a FIFO) is written to, never replaced.\n"
    "Notes on standard error say where the plug-in will not draw what the settings seem\n"
    "to ask (no paper, no text, a text a placeholder hides, a word it does not know, a\n"
    "number it reads otherwise, a size taller than the paper, overlapping copies, a face\n"
    "not installed or lacking characters) and what to set instead; they do not change\n"
    "the exit status.\n"
    "The default face (an empty font) follows the user's UI language: Arial, or the\n"
    "Japanese face \xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF when it is Japanese; on Linux the language\n"
    "comes from LC_ALL, LC_MESSAGES or LANG (LANG=ja_JP.UTF-8), under Wine from the prefix.\n";

namespace {

constexpr int kMaxSide = kMaxPictureSide;

bool ParseSize(const std::string &text, int &width, int &height) {
  int w = 0, h = 0;
  char tail = 0;
  // The trailing %c catches leftovers: "300x200" converts two items and passes, "300x200px"
  // converts three and is refused.
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  // Written only after both checks, so a bad size leaves the caller's width and height as they
  // were.
  width = w;
  height = h;
  return true;
}

std::string ParseSet(const std::string &pair, PreviewOptions &options) {
  // Only the first '=' splits, so "a=b=c" is the name a with the value b=c, and "a=" gives an
  // empty value.
  const size_t equals = pair.find('=');
  if (equals == std::string::npos) return "--set wants NAME=VALUE, got \"" + pair + "\"";
  if (equals == 0) return "--set has an empty name in \"" + pair + "\"";
  SettingSource source;
  source.setting = {pair.substr(0, equals), pair.substr(equals + 1)};
  options.sources.push_back(std::move(source));
  return "";
}

// ParseValued must handle each name listed here: its last branch has no test of its own and treats
// whatever is left as --settings.
bool TakesValue(const std::string &argument) {
  return argument == "-o" || argument == "--set" || argument == "--settings" || argument == "--size" ||
         argument == "--plugin";
}

// One option with its value.
std::string ParseValued(const std::string &option, const std::string &value, PreviewOptions &options) {
  if (option == "-o") {
    options.output = value;
  } else if (option == "--plugin") {
    options.plugin = value;
  } else if (option == "--size") {
    if (!ParseSize(value, options.width, options.height))
      return "bad --size \"" + value + "\": want WxH, each from 1 to " + std::to_string(kMaxSide);
  } else if (option == "--set") {
    return ParseSet(value, options);
  } else {
    SettingSource source;
    source.isFile = true;
    source.path = value;
    // Queued in the same list as the --set pairs, because their relative order decides which value
    // for a name wins.
    options.sources.push_back(std::move(source));
  }
  return "";
}

}  // namespace

std::string ParsePreviewArguments(const std::vector<std::string> &arguments, PreviewOptions &options) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string &argument = arguments[i];
    // Checked first, since the messages below quote the argument.
    if (!IsValidUtf8(argument)) return "an argument is not valid UTF-8";
    if (argument == "--help" || argument == "-h") {
      // Help wins at once: later arguments are not looked at, though a mistake before it has
      // already been reported.
      options.action = PreviewAction::Help;
      return "";
    }
    if (argument == "--list-settings") {
      options.action = PreviewAction::ListSettings;
    } else if (argument == "--quiet") {
      options.quiet = true;
    } else if (TakesValue(argument)) {
      if (i + 1 == arguments.size()) return argument + " needs a value";
      if (!IsValidUtf8(arguments[i + 1])) return "the value of " + argument + " is not valid UTF-8";
      // The increment consumes the value, so it is not read as an option itself: in "-o --quiet"
      // the output is named --quiet.
      const std::string error = ParseValued(argument, arguments[++i], options);
      if (!error.empty()) return error;
    } else {
      return "unknown argument \"" + argument + "\"";
    }
  }
  // Tested after the loop because --list-settings, which needs no output, may stand anywhere. An
  // empty value given to -o ends up here too.
  if (options.action == PreviewAction::Render && options.output.empty()) return "no output file: give -o FILE.png";
  return "";
}

std::string GatherSettings(const std::vector<SettingSource> &sources, std::vector<Setting> &settings) {
  for (const SettingSource &source : sources) {
    if (!source.isFile) {
      PutSetting(settings, source.setting);
      continue;
    }
    const std::string error = ReadSettingsFile(source.path, settings);
    // Stops at the first file that fails; settings from earlier sources stay in the list, so the
    // caller should not use it after an error.
    if (!error.empty()) return error;
  }
  return "";
}
