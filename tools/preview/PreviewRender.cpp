// The paint itself, with a message for every step that can fail.
#include "PreviewRender.h"

#include "HostCanvas.h"
#include "PluginLibrary.h"
#include "PngWriter.h"
#include "SettingList.h"
#include "SettingsCatalogue.h"
#include "Utf.h"

#include <cstdio>

namespace {

void NoteWhatThePluginIgnores(const std::vector<Setting> &settings) {
  for (const Setting &setting : settings) {
    const std::string note = CheckSetting(setting);
    if (!note.empty()) std::fprintf(stderr, "preview: note: %s\n", note.c_str());
  }
}

}  // namespace

int RenderPreview(const PreviewOptions &options, const std::vector<Setting> &settings) {
  PluginLibrary plugin;
  if (!plugin.Load(options.plugin)) {
    std::fprintf(stderr, "preview: %s\n(--plugin FILE names the plug-in; without it, the one beside this program)\n",
                 plugin.error().c_str());
    return 3;
  }
  if (!options.quiet) NoteWhatThePluginIgnores(settings);
  SettingList list;
  for (const Setting &setting : settings) list.Add(Utf8ToUtf16(setting.name), Utf8ToUtf16(setting.value));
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
  if (!painted) std::fprintf(stderr, "preview: the plug-in answered that it did not paint (no settings?)\n");
  if (!WritePng(options.output, canvas.bits(), canvas.width(), canvas.height())) {
    std::fprintf(stderr, "preview: cannot write %s\n", options.output.c_str());
    return 6;
  }
  return painted ? 0 : 7;
}
