// The preview tool: a host that loads the plug-in by file name, hands it
// settings from the command line and from files, and writes what it painted
// as a PNG. See kPreviewUsage for the arguments.
#include "PluginLibrary.h"
#include "PreviewOptions.h"
#include "PreviewRender.h"
#include "SettingsCatalogue.h"
#include "Utf8System.h"

#include <cstdio>

namespace {

std::string Beside(const std::string &program, const char *file) {
  const size_t slash = program.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + file;
}

}  // namespace

int main(int argc, char **argv) {
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  const std::string program = arguments.empty() ? "" : arguments[0];
  const std::vector<std::string> rest(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
  PreviewOptions options;
  const std::string error = ParsePreviewArguments(rest, options);
  if (!error.empty()) {
    std::fprintf(stderr, "preview: %s\n(preview --help shows the arguments)\n", error.c_str());
    return 2;
  }
  if (options.action == PreviewAction::Help) {
    std::fputs(kPreviewUsage, stdout);
    return 0;
  }
  if (options.action == PreviewAction::ListSettings) {
    std::fputs(FormatSettingsCatalogue().c_str(), stdout);
    return 0;
  }
  std::vector<Setting> settings;
  const std::string fileError = GatherSettings(options.sources, settings);
  if (!fileError.empty()) {
    std::fprintf(stderr, "preview: %s\n", fileError.c_str());
    return 2;
  }
  if (options.plugin.empty()) options.plugin = Beside(program, PluginFileName());
  return RenderPreview(options, settings);
}
