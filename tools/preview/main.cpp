// The preview tool: a host that loads the plug-in by file name, hands it the
// settings given on the command line and writes what it painted as a PNG.
//
//   preview [--plugin FILE] [--size WxH] [--set NAME=VALUE]... -o FILE.png
#include "HostCanvas.h"
#include "PluginLibrary.h"
#include "PngWriter.h"
#include "SettingList.h"
#include "Utf.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string plugin;
  std::string output;
  int width = 300;
  int height = 200;
  std::vector<std::pair<std::string, std::string>> settings;
};

const char kUsage[] =
    "usage: preview [--plugin FILE] [--size WxH] [--set NAME=VALUE]... -o FILE.png\n"
    "  --plugin FILE   the plug-in to load (default: beside this program)\n"
    "  --size WxH      the picture's size in pixels (default 300x200)\n"
    "  --set NAME=VALUE  one setting, host or renderer name, UTF-8; repeatable\n"
    "  -o FILE         the PNG to write\n";

std::string Beside(const char *program, const char *file) {
  const std::string path = program ? program : "";
  const size_t slash = path.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + file;
}

bool ParseSize(const std::string &text, int &width, int &height) {
  char tail = 0;
  return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) == 2 && width > 0 && height > 0 &&
         width <= 16384 && height <= 16384;
}

// Returns an error text, empty when the arguments are good.
std::string ParseArguments(int argc, char **argv, Options &options) {
  options.plugin = Beside(argv[0], PluginFileName());
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--help" || argument == "-h") return "help";
    if ((argument == "--plugin" || argument == "--size" || argument == "--set" || argument == "-o") && !hasValue)
      return argument + " needs a value";
    if (argument == "--plugin") {
      options.plugin = argv[++i];
    } else if (argument == "-o") {
      options.output = argv[++i];
    } else if (argument == "--size") {
      if (!ParseSize(argv[++i], options.width, options.height)) return std::string("bad size ") + argv[i];
    } else if (argument == "--set") {
      const std::string pair = argv[++i];
      const size_t equals = pair.find('=');
      if (equals == std::string::npos) return "--set wants NAME=VALUE, got " + pair;
      options.settings.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    } else {
      return "unknown argument " + argument;
    }
  }
  if (options.output.empty()) return "no output file (-o FILE.png)";
  return "";
}

int Render(const Options &options) {
  PluginLibrary plugin;
  if (!plugin.Load(options.plugin)) {
    std::fprintf(stderr, "preview: %s\n", plugin.error().c_str());
    return 3;
  }
  SettingList list;
  for (const auto &[name, value] : options.settings) list.Add(Utf8ToUtf16(name), Utf8ToUtf16(value));
  HostCanvas canvas(options.width, options.height);
  if (!canvas.valid()) {
    std::fprintf(stderr, "preview: cannot make a %dx%d picture\n", options.width, options.height);
    return 4;
  }
  void *preview = plugin.createObject();
  if (!preview) {
    std::fprintf(stderr, "preview: the plug-in made no preview object\n");
    return 5;
  }
  const int painted = plugin.paintImage(preview, list.head(), canvas.dc());
  plugin.releaseObject(preview);
  if (!painted) std::fprintf(stderr, "preview: the plug-in did not paint (no settings?)\n");
  if (!WritePng(options.output, canvas.bits(), canvas.width(), canvas.height())) {
    std::fprintf(stderr, "preview: cannot write %s\n", options.output.c_str());
    return 6;
  }
  return painted ? 0 : 7;
}

}  // namespace

int main(int argc, char **argv) {
  Options options;
  const std::string error = ParseArguments(argc, argv, options);
  if (error == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "preview: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  return Render(options);
}
