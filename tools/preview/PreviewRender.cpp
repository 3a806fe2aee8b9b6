// The paint itself, with a message for every step that can fail. The
// output is claimed first, so that a path that cannot be written is known
// before anything is loaded or painted.
#include "PreviewRender.h"

#include "HostCanvas.h"
#include "OutputFile.h"
#include "PluginLibrary.h"
#include "PngFile.h"
#include "SettingAdvice.h"
#include "SettingList.h"
#include "Utf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Runs one preview from options to finished PNG and returns the program's exit status. It claims
// the output, loads the plug-in, prints the notes, builds the setting list and the canvas, lets
// the plug-in paint and then encodes the canvas's pixels. Messages go to standard error, as
// standard output may be carrying the picture. Commit comes last, so an earlier return leaves the
// temporary file to OutputFile's destructor.
int RenderPreview(const PreviewOptions &options, const std::vector<Setting> &settings) {
  OutputFile output(options.output);
  if (!output.file()) {
    std::fprintf(stderr, "preview: %s\n", output.error().c_str());
    return 6;
  }
  PluginLibrary plugin;
  if (!plugin.Load(options.plugin)) {
    std::fprintf(stderr, "preview: %s\n(--plugin FILE names the plug-in; without it, the one beside this program)\n",
                 plugin.error().c_str());
    return 3;
  }
  if (!options.quiet)
    for (const std::string &note : AdviseOnSettings(settings, PlatformAdviceContext()))
      std::fprintf(stderr, "preview: note: %s\n", note.c_str());
  // Owns the strings and nodes the plug-in walks, so it must outlive the paintImage call.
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
  // Released before the result is looked at, so a refused paint frees the object too.
  plugin.releaseObject(preview);
  if (!painted) {
    std::fprintf(stderr, "preview: the plug-in answered that it did not paint (no settings?); %s not written\n",
                 options.output.c_str());
    return 7;
  }
  // GDI may batch drawing calls; they must be finished before the bitmap's memory is read
  // directly.
  GdiFlush();
  if (!WritePng(output.file(), canvas.bits(), canvas.width(), canvas.height())) {
    std::fprintf(stderr, "preview: cannot write %s: %s\n", options.output.c_str(), std::strerror(errno));
    return 6;
  }
  if (!output.Commit()) {
    std::fprintf(stderr, "preview: %s\n", output.error().c_str());
    return 6;
  }
  return 0;
}
