// The timing program of both builds. It reads the names of rows from its
// input, one a line, and answers each with its figures and a line "done",
// so that bench/run.sh can keep one process of each build and have them
// take turns row by row. A row is a scenario at a canvas ("A/300x200", ...,
// "E/600x800") or a cold size ("cold-72/600x800"). Each row's paint is
// followed by the physical floor of the picture it painted. The figures are
// lines of a name and the median microseconds of one paint, -1 when the
// paint answered 0:
//   Paint/A/300x200 26.40
//   Floor/A/300x200 10.85
//
//   paint_timing [--samples N] [--sample-seconds S] [--cold-paints N] < rows
#include "ColdSizes.h"
#include "LoadedPlugin.h"
#include "PaintScenarios.h"
#include "PaintTimer.h"
#include "PhysicalFloor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Options {
  bench::Sampling sampling;
  int coldPaints = 9;
};

// Floors are cheap and steady; a shorter sampling keeps the cold rows quick.
constexpr bench::Sampling kFloorOfOnePaint{3, 0.01};

void Print(const std::string &name, double micros) { std::printf("%s %.2f\n", name.c_str(), micros); }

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

class RowTimer {
public:
  RowTimer(PluginLibrary &plugin, const Options &options) : plugin_(plugin), options_(options) {}

  // False when no row has that name.
  bool Time(const std::string &row) {
    for (const bench::Canvas &canvas : bench::Canvases()) {
      const std::string size = "/" + bench::CanvasName(canvas);
      for (const bench::Scenario &scenario : bench::Scenarios())
        if (row == scenario.id + size) {
          bench::PaintFixture paint(plugin_, scenario, canvas);
          TimeRow(row, paint, options_.sampling);
          return true;
        }
      if (row == bench::kChangingId + size) {
        bench::ChangingPaintFixture paint(plugin_, canvas);
        TimeRow(row, paint, options_.sampling);
        return true;
      }
    }
    for (int size : bench::ColdSizes())
      if (row == "cold-" + std::to_string(size) + "/" + bench::CanvasName(bench::kColdCanvas)) {
        TimeColdSize(row, size);
        return true;
      }
    return false;
  }

private:
  // Each paint of a cold row is timed alone: no paint of it is ever
  // repeated, and the next request for the row goes on to new angles.
  void TimeColdSize(const std::string &row, int size) {
    int &first = nextAngle_[size];
    bench::ColdSizeFixture fixture(plugin_, size, first, options_.coldPaints);
    first += options_.coldPaints;
    std::vector<double> times, floors;
    while (fixture.valid() && !fixture.done()) {
      int painted = 0;
      times.push_back(bench::MicrosOfOne([&] { painted = fixture.Paint(); }));
      if (!painted) return Print("Paint/" + row, -1);
      floors.push_back(FloorMicros(fixture.canvas(), kFloorOfOnePaint));
    }
    if (times.empty()) return Print("Paint/" + row, -1);  // every angle taken
    Print("Paint/" + row, bench::Median(times));
    Print("Floor/" + row, bench::Median(floors));
  }

  PluginLibrary &plugin_;
  const Options &options_;
  std::map<int, int> nextAngle_;
};

bool ParseOptions(int argc, char **argv, Options &options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--samples")) options.sampling.samples = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--sample-seconds")) options.sampling.sampleSeconds = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--cold-paints")) options.coldPaints = std::max(1, std::atoi(argv[i + 1]));
    else return false;
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char **argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--samples N] [--sample-seconds S] [--cold-paints N] < rows\n", argv[0]);
    return 2;
  }
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  // The process's first paint loads the faces; it is no row's to pay.
  bench::ColdSizeFixture warmUp(plugin, 48, 0, 1);
  if (!warmUp.valid() || !warmUp.Paint()) return 1;
  RowTimer timer(plugin, options);
  char line[256];
  while (std::fgets(line, sizeof line, stdin)) {
    std::string row(line);
    while (!row.empty() && (row.back() == '\n' || row.back() == '\r')) row.pop_back();
    if (!row.empty() && !timer.Time(row)) std::printf("unknown-row %s\n", row.c_str());
    std::printf("done\n");
    std::fflush(stdout);
  }
  return 0;
}
