// One paint of a host list of N distinct names (argument, default 1,000,000):
// its time and the heap it holds at most beyond the list itself. The list
// is copied once into the map the renderer keeps, so the peak is about one
// map of N pairs.
#include "HeapCounter.h"
#include "HostCanvas.h"
#include "LoadedPlugin.h"
#include "SettingList.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  SettingList list{{u"documentsize_x", u"2100"}, {u"documentsize_y", u"2970"}, {u"texttype", u"loginname"}};
  for (long i = 0; i < count; ++i) {
    const std::string name = "unknown_setting_" + std::to_string(i);
    list.Add(std::u16string(name.begin(), name.end()), u"value");
  }
  void *preview = plugin.createObject();
  HostCanvas canvas(200, 260);
  const size_t before = bench::HeapInUse();
  bench::ResetHeapPeak();
  const auto start = std::chrono::steady_clock::now();
  const int answer = plugin.paintImage(preview, list.head(), canvas.dc());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const size_t peak = bench::HeapPeak() - before;
  const size_t kept = bench::HeapInUse() - before;
  plugin.releaseObject(preview);
  std::printf("%ld names: answer %d, %.2f s, peak heap %+.1f MB, kept by the object %+.1f MB\n", count, answer,
              seconds, peak / 1e6, kept / 1e6);
  return answer == 1 ? 0 : 1;
}
