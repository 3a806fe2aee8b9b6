// How a paint grows: the tiled pattern (the most copies) on canvases from
// 100x100 to 2400x3200 and at text sizes 6 to 200, each case reporting its
// canvas pixels and the copies of the text it drew (counted once through the
// stand-in's text record), so that the time can be read per pixel and per
// copy.
#include "HostCanvas.h"
#include "LoadedPlugin.h"
#include "PaintScenarios.h"
#include "SettingList.h"

#include <benchmark/benchmark.h>
#include <standin.h>

#include <string>

namespace {

void PaintAt(benchmark::State &state, int width, int height, const std::u16string &size) {
  PluginLibrary &plugin = bench::SharedPlugin();
  if (!plugin.paintImage) return state.SkipWithError("no plug-in");
  HostCanvas canvas(width, height);
  SettingList list;
  bench::FillTiledSettings(list, size, u"0");
  void *object = plugin.createObject();
  if (!object || !canvas.valid()) return state.SkipWithError("no canvas or preview object");
  StandInRecordTextCalls(TRUE);
  const int painted = plugin.paintImage(object, list.head(), canvas.dc());
  const size_t copies = StandInTextCallCount();
  StandInRecordTextCalls(FALSE);
  if (!painted) {
    plugin.releaseObject(object);
    return state.SkipWithError("the paint answered 0");
  }
  for (auto _ : state) benchmark::DoNotOptimize(plugin.paintImage(object, list.head(), canvas.dc()));
  plugin.releaseObject(object);
  state.counters["pixels"] = double(width) * height;
  state.counters["copies"] = double(copies);
}

const int kCanvases[][2] = {{100, 100}, {300, 200}, {600, 800}, {1200, 1600}, {2400, 3200}};
const char16_t *const kSizes[] = {u"6", u"12", u"36", u"100", u"200"};

const bool registered = [] {
  for (const auto &canvas : kCanvases)
    for (const char16_t *size : kSizes) {
      std::string name = "Scale/" + std::to_string(canvas[0]) + "x" + std::to_string(canvas[1]) + "/";
      for (const char16_t *c = size; *c; ++c) name += char(*c);
      const int width = canvas[0], height = canvas[1];
      const std::u16string text(size);
      benchmark::RegisterBenchmark(name.c_str(), [width, height, text](benchmark::State &state) {
        PaintAt(state, width, height, text);
      });
    }
  return true;
}();

}  // namespace
