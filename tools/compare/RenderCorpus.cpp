// Paints every case of a corpus through the plug-in's exports, as a host
// does, once as given and once with no text, and writes each picture as a
// binary PPM. Built for both builds, so that one process per build paints
// the whole corpus (Wine starts once).
//   render-corpus CORPUS OUTDIR
#include "CorpusFile.h"
#include "HostCanvas.h"
#include "PluginLibrary.h"
#include "PpmFile.h"
#include "SettingList.h"
#include "Utf.h"

#include <cstdio>
#include <string>

namespace {

bool WritePpm(const std::string &path, const HostCanvas &canvas) {
  GdiFlush();
  std::string error;
  return WritePpmFile(path, RgbPicture::FromPixels(canvas.bits(), canvas.width(), canvas.height()), error);
}

bool Paint(PluginLibrary &plugin, int width, int height,
           const std::vector<std::pair<std::string, std::string>> &settings, const std::string &path) {
  SettingList list;
  for (const auto &s : settings) list.Add(Utf8ToUtf16(s.first), Utf8ToUtf16(s.second));
  HostCanvas canvas(width, height);
  if (!canvas.valid()) return false;
  canvas.Fill(RGB(0xFF, 0x00, 0xFF));  // whatever the plug-in leaves unpainted shows
  void *preview = plugin.createObject();
  if (!preview) return false;
  plugin.paintImage(preview, list.head(), canvas.dc());
  plugin.releaseObject(preview);
  return WritePpm(path, canvas);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render-corpus CORPUS OUTDIR\n");
    return 2;
  }
  std::vector<CorpusCase> cases;
  if (!ReadCorpus(argv[1], cases)) return 2;
  PluginLibrary plugin;
  if (!plugin.Load(DefaultPluginPath())) {
    std::fprintf(stderr, "render-corpus: %s\n", plugin.error().c_str());
    return 3;
  }
  const std::string dir = argv[2];
  for (const CorpusCase &c : cases) {
    if (!Paint(plugin, c.width, c.height, c.settings, dir + "/" + c.id + ".ppm") ||
        !Paint(plugin, c.width, c.height, WithoutText(c), dir + "/" + c.id + "-blank.ppm")) {
      std::fprintf(stderr, "render-corpus: case %s not painted\n", c.id.c_str());
      return 4;
    }
  }
  return 0;
}
