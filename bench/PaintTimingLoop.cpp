// The timing program of both builds, one slice of the bench's rows a run, so
// that bench/run.sh can interleave the builds slice by slice: a canvas
// (scenarios A to E) or "cold" (the cold-size rows). Each row's paint is
// followed by the physical floor of the picture it painted. Prints one line
// a row: its name and the median microseconds of one paint.
//
//   paint_timing --slice 300x200|200x250|600x800|cold
//                [--samples N] [--sample-seconds S] [--cold-paints N]
#include "ColdSizes.h"
#include "LoadedPlugin.h"
#include "PaintScenarios.h"
#include "PaintTimer.h"
#include "PhysicalFloor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string slice;
  bench::Sampling sampling;
  int coldPaints = 9;
};

// Floors are cheap and steady; a shorter sampling keeps the cold rows quick.
constexpr bench::Sampling kFloorOfOnePaint{3, 0.01};

void Print(const std::string &name, double micros) {
  std::printf("%s %.2f\n", name.c_str(), micros);
  std::fflush(stdout);
}

double FloorMicros(const HostCanvas &painted, const bench::Sampling &sampling) {
  bench::PhysicalFloor floor(painted.width(), painted.height(), bench::ReadInk(painted));
  if (!floor.valid() || !floor.Paint()) return -1;
  return bench::MedianPaintMicros(floor, sampling);
}

template <class Fixture>
void TimeRow(const std::string &row, Fixture &fixture, const bench::Sampling &sampling) {
  if (!fixture.valid() || !fixture.Paint()) return Print("Paint/" + row, -1);
  Print("Paint/" + row, bench::MedianPaintMicros(fixture, sampling));
  Print("Floor/" + row, FloorMicros(fixture.canvas(), sampling));
}

void TimeCanvas(PluginLibrary &plugin, const bench::Canvas &canvas, const bench::Sampling &sampling) {
  const std::string size = bench::CanvasName(canvas);
  for (const bench::Scenario &scenario : bench::Scenarios()) {
    bench::PaintFixture paint(plugin, scenario, canvas);
    TimeRow(std::string(scenario.id) + "/" + size, paint, sampling);
  }
  bench::ChangingPaintFixture paint(plugin, canvas);
  TimeRow(std::string(bench::kChangingId) + "/" + size, paint, sampling);
}

// Each paint of a cold row is timed alone: no paint of it is ever repeated.
void TimeColdSize(PluginLibrary &plugin, int size, int paints) {
  const std::string row = "cold-" + std::to_string(size) + "/" + bench::CanvasName(bench::kColdCanvas);
  bench::ColdSizeFixture fixture(plugin, size, paints);
  std::vector<double> times, floors;
  while (fixture.valid() && !fixture.done()) {
    int painted = 0;
    times.push_back(bench::MicrosOfOne([&] { painted = fixture.Paint(); }));
    if (!painted) return Print("Paint/" + row, -1);
    floors.push_back(FloorMicros(fixture.canvas(), kFloorOfOnePaint));
  }
  if (times.empty()) return Print("Paint/" + row, -1);
  Print("Paint/" + row, bench::Median(times));
  Print("Floor/" + row, bench::Median(floors));
}

void TimeColdSizes(PluginLibrary &plugin, int paints) {
  // The process's first paint loads the faces; it is no cold size's to pay.
  bench::ColdSizeFixture warmUp(plugin, 48, 1);
  if (!warmUp.valid() || !warmUp.Paint()) return Print("Paint/cold-warm-up", -1);
  for (int size : bench::ColdSizes()) TimeColdSize(plugin, size, paints);
}

bool ParseOptions(int argc, char **argv, Options &options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--slice")) options.slice = argv[i + 1];
    else if (!std::strcmp(argv[i], "--samples")) options.sampling.samples = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--sample-seconds")) options.sampling.sampleSeconds = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--cold-paints")) options.coldPaints = std::max(1, std::atoi(argv[i + 1]));
    else return false;
  }
  return argc % 2 == 1 && !options.slice.empty();
}

}  // namespace

int main(int argc, char **argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s --slice 300x200|200x250|600x800|cold [--samples N] [--sample-seconds S] "
                 "[--cold-paints N]\n",
                 argv[0]);
    return 2;
  }
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  if (options.slice == "cold") {
    TimeColdSizes(plugin, options.coldPaints);
    return 0;
  }
  for (const bench::Canvas &canvas : bench::Canvases())
    if (bench::CanvasName(canvas) == options.slice) {
      TimeCanvas(plugin, canvas, options.sampling);
      return 0;
    }
  std::fprintf(stderr, "no slice %s\n", options.slice.c_str());
  return 2;
}
