// One scenario painted a given number of times after one warm-up paint, for
// instruction counts under callgrind: run it with
//   valgrind --tool=callgrind --toggle-collect='ProfiledPaints*' paint_profile B 300x200 10
// and only the counted paints are collected. Scenario E paints a new size
// and angle each paint; "cold-72" paints size 72 at a new angle each paint
// (the cold-size rows; canvas ignored).
#include "ColdSizes.h"
#include "LoadedPlugin.h"
#include "PaintScenarios.h"

#include <cstdio>
#include <cstdlib>
#include <string>

template <class Fixture>
int PaintTimes(Fixture &fixture, int count) {
  int painted = 0;
  for (int i = 0; i < count; ++i) painted += fixture.Paint();
  return painted;
}

// Plain names, so that one pattern of callgrind's catches both.
extern "C" __attribute__((noinline)) int ProfiledPaints(bench::PaintFixture &fixture, int count) {
  return PaintTimes(fixture, count);
}
extern "C" __attribute__((noinline)) int ProfiledPaintsChanging(bench::ChangingPaintFixture &fixture, int count) {
  return PaintTimes(fixture, count);
}
extern "C" __attribute__((noinline)) int ProfiledPaintsCold(bench::ColdSizeFixture &fixture, int count) {
  return PaintTimes(fixture, count);
}

template <class Fixture, class Profiled>
int Profile(Fixture &fixture, int count, Profiled profiled) {
  if (!fixture.valid() || !fixture.Paint()) return 1;
  return profiled(fixture, count) == count ? 0 : 1;
}

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SCENARIO|E|cold-SIZE WIDTHxHEIGHT COUNT\n", argv[0]);
    return 2;
  }
  const bench::Scenario *scenario = nullptr;
  for (const bench::Scenario &s : bench::Scenarios())
    if (s.id == std::string(argv[1])) scenario = &s;
  const bool changing = std::string(argv[1]) == bench::kChangingId;
  int coldSize = 0;
  std::sscanf(argv[1], "cold-%d", &coldSize);
  bench::Canvas canvas{0, 0};
  if ((!scenario && !changing && coldSize <= 0) || std::sscanf(argv[2], "%dx%d", &canvas.width, &canvas.height) != 2) {
    std::fprintf(stderr, "unknown scenario or canvas\n");
    return 2;
  }
  const int count = std::atoi(argv[3]);
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  if (coldSize > 0) {
    // The first paint loads the faces, as paint_timing's warm-up does.
    bench::ColdSizeFixture fixture(plugin, coldSize, 0, count + 1);
    return Profile(fixture, count, ProfiledPaintsCold);
  }
  if (changing) {
    bench::ChangingPaintFixture fixture(plugin, canvas);
    return Profile(fixture, count, ProfiledPaintsChanging);
  }
  bench::PaintFixture fixture(plugin, *scenario, canvas);
  return Profile(fixture, count, ProfiledPaints);
}
