// The dearest settings found for one paint of a 300 x 200 canvas, painted
// through the exported functions: what the time and memory bounds of a
// paint are measured against. Each case is the A4 sheet plus the settings
// shown; the peak resident size of the process after the case is reported
// beside the time.
#include "HostCanvas.h"
#include "LoadedPlugin.h"
#include "SettingList.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

struct Dear {
  const char *name;
  Pairs settings;
};

std::u16string Repeated(const std::u16string &unit, size_t times) {
  std::u16string text;
  for (size_t i = 0; i < times; ++i) text += unit;
  return text;
}

const std::vector<Dear> &DearSettings() {
  static const std::vector<Dear> cases = {
      // The smallest font tiles the page with one copy per pixel or two.
      {"tiny-font/repeat", {{u"size", u"0"}, {u"text", u"x"}, {u"repeat", u"repeat"}}},
      {"tiny-font/rotated", {{u"size", u"0"}, {u"text", u"x"}, {u"repeat", u"repeatandrotatecarriagereturn"}}},
      {"tiny-font/repeat/cutout",
       {{u"size", u"0"}, {u"text", u"x"}, {u"repeat", u"repeat"}, {u"reversepatterns", u"on"}}},
      {"tiny-font/repeat/45deg", {{u"size", u"0"}, {u"text", u"x"}, {u"repeat", u"repeat"}, {u"angle", u"45"}}},
      // The dearest of a scan over size, text length, line space and angle.
      {"size-1/repeat/90deg",
       {{u"size", u"1"}, {u"text", u"x"}, {u"linespace", u"0"}, {u"repeat", u"repeat"}, {u"angle", u"90"}}},
      // The fuzzer's slowest units: a long text at the smallest size, tiled
      // at a steep angle.
      {"long-text/tiny-font/69deg",
       {{u"size", u"0"}, {u"text", Repeated(u"[", 48) + u"Confidential"}, {u"angle", u"69"}, {u"repeat", u"repeat"}}},
      // A paper height out of range can make a page millions of pixels tall.
      {"paper-out-of-range/tiny-font/repeat",
       {{u"documentsize_y", u"99999999999"}, {u"size", u"0"}, {u"text", u"ab"}, {u"repeat", u"repeat"}}},
      // A long text at the smallest size with a line space far below zero:
      // every copy is a long glyph run.
      {"long-text/overlapping",
       {{u"size", u"1"}, {u"text", Repeated(u"abcdefgh", 64)}, {u"linespace", u"-1500"}, {u"repeat", u"repeat"}}},
      {"long-text/overlapping/rotated",
       {{u"size", u"1"},
        {u"text", Repeated(u"abcdefgh", 64)},
        {u"linespace", u"-1500"},
        {u"repeat", u"repeatandrotatecarriagereturn"}}},
      // Huge values: text far larger than the page, a sheet of 2^31 units.
      {"huge-font", {{u"size", u"2147483647"}, {u"texttype", u"loginname"}, {u"repeat", u"repeat"}}},
      {"huge-paper/cutout",
       {{u"documentsize_x", u"2147483647"}, {u"documentsize_y", u"2147483647"}, {u"reversepatterns", u"on"},
        {u"texttype", u"loginname"}}},
      {"long-text/single", {{u"size", u"72"}, {u"text", Repeated(u"\u6f22\U0001F600", 4096)}}},
  };
  return cases;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void PaintDear(benchmark::State &state, const Dear &dear) {
  PluginLibrary &plugin = bench::SharedPlugin();
  if (!plugin.paintImage) return state.SkipWithError("the plug-in did not load");
  HostCanvas canvas(300, 200);
  SettingList list;
  // The case's own settings first: the first value of a name wins.
  for (const auto &[name, value] : dear.settings) list.Add(name, value);
  list.Add(u"documentsize_x", u"2100");
  list.Add(u"documentsize_y", u"2970");
  void *preview = plugin.createObject();
  if (!preview || !canvas.valid()) return state.SkipWithError("no preview object or canvas");
  if (plugin.paintImage(preview, list.head(), canvas.dc()) != 1) state.SkipWithError("the paint answered 0");
  for (auto _ : state) benchmark::DoNotOptimize(plugin.paintImage(preview, list.head(), canvas.dc()));
  plugin.releaseObject(preview);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

const bool registered = [] {
  for (const Dear &dear : DearSettings())
    benchmark::RegisterBenchmark((std::string("Bounds/") + dear.name + "/300x200").c_str(),
                                 [&dear](benchmark::State &state) { PaintDear(state, dear); })
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
