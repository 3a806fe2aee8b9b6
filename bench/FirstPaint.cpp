// The first paint of a new process: the plug-in loaded, one preview object
// made and scenario A painted once on a 300x200 canvas, the load and the
// paint each timed on their own. The font caches are empty then, so this is
// what a dialog shows the user first. Prints the microseconds of each:
//   First/load US
//   First/paint US
#include "LoadedPlugin.h"
#include "PaintScenarios.h"

#include <chrono>
#include <cstdio>

int main() {
  using Clock = std::chrono::steady_clock;
  auto micros = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
  };
  const Clock::time_point start = Clock::now();
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  const Clock::time_point loaded = Clock::now();
  bench::PaintFixture fixture(plugin, bench::Scenarios().front(), bench::Canvas{300, 200});
  if (!fixture.valid()) return 1;
  const int painted = fixture.Paint();
  const Clock::time_point done = Clock::now();
  if (!painted) return 1;
  std::printf("First/load %.1f\nFirst/paint %.1f\n", micros(start, loaded), micros(loaded, done));
  return 0;
}
