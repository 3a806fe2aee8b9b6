// One scenario painted a given number of times after one warm-up paint, for
// instruction counts under callgrind: run it with
//   valgrind --tool=callgrind --toggle-collect='ProfiledPaints*' paint_profile B 300x200 10
// and only the counted paints are collected.
#include "LoadedPlugin.h"
#include "PaintScenarios.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" __attribute__((noinline)) int ProfiledPaints(bench::PaintFixture &fixture, int count) {
  int painted = 0;
  for (int i = 0; i < count; ++i) painted += fixture.Paint();
  return painted;
}

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SCENARIO WIDTHxHEIGHT COUNT\n", argv[0]);
    return 2;
  }
  const bench::Scenario *scenario = nullptr;
  for (const bench::Scenario &s : bench::Scenarios())
    if (s.id == std::string(argv[1])) scenario = &s;
  bench::Canvas canvas{0, 0};
  if (!scenario || std::sscanf(argv[2], "%dx%d", &canvas.width, &canvas.height) != 2) {
    std::fprintf(stderr, "unknown scenario or canvas\n");
    return 2;
  }
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  bench::PaintFixture fixture(plugin, *scenario, canvas);
  if (!fixture.valid() || !fixture.Paint()) return 1;
  const int count = std::atoi(argv[3]);
  return ProfiledPaints(fixture, count) == count ? 0 : 1;
}
