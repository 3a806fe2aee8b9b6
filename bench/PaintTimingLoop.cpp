// The paint benchmarks of the Windows build, where Google Benchmark is not
// built: the same scenarios and floors, each timed with the performance
// counter in batches, printed as one line per case with the median time of
// one paint in nanoseconds.
#include "FrameFloor.h"
#include "LoadedPlugin.h"
#include "PaintScenarios.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
  int samples = 15;
  double sampleSeconds = 0.05;
  std::string filter;
};

double Seconds(const LARGE_INTEGER &from, const LARGE_INTEGER &to, const LARGE_INTEGER &frequency) {
  return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// Paints per sample so that one sample lasts about the requested time.
template <class Fixture>
long BatchSize(Fixture &fixture, double sampleSeconds, const LARGE_INTEGER &frequency) {
  long batch = 1;
  for (;;) {
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    for (long i = 0; i < batch; ++i) fixture.Paint();
    QueryPerformanceCounter(&to);
    const double spent = Seconds(from, to, frequency);
    if (spent >= sampleSeconds / 4 || batch >= (1L << 24)) {
      const double perPaint = spent / double(batch);
      return std::max(1L, long(sampleSeconds / std::max(perPaint, 1e-9)));
    }
    batch *= 2;
  }
}

template <class Fixture>
void Time(const std::string &name, Fixture &fixture, const Options &options) {
  if (!options.filter.empty() && name.find(options.filter) == std::string::npos) return;
  if (!fixture.valid() || !fixture.Paint()) {
    std::printf("%s error\n", name.c_str());
    return;
  }
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const long batch = BatchSize(fixture, options.sampleSeconds, frequency);
  std::vector<double> perPaint;
  for (int s = 0; s < options.samples; ++s) {
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    for (long i = 0; i < batch; ++i) fixture.Paint();
    QueryPerformanceCounter(&to);
    perPaint.push_back(Seconds(from, to, frequency) * 1e9 / double(batch));
  }
  std::sort(perPaint.begin(), perPaint.end());
  std::printf("%s %.1f\n", name.c_str(), perPaint[perPaint.size() / 2]);
  std::fflush(stdout);
}

Options ParseOptions(int argc, char **argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--samples")) options.samples = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--sample-seconds")) options.sampleSeconds = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--filter")) options.filter = argv[i + 1];
  }
  return options;
}

}  // namespace

int main(int argc, char **argv) {
  const Options options = ParseOptions(argc, argv);
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  for (const bench::Canvas &canvas : bench::Canvases()) {
    const std::string size = bench::CanvasName(canvas);
    {
      bench::FloorFixture floor(canvas);
      Time("Floor/" + size, floor, options);
    }
    {
      bench::FrameFloorFixture frame(canvas.width, canvas.height);
      Time("Frame/" + size, frame, options);
    }
    for (const bench::Scenario &scenario : bench::Scenarios()) {
      bench::PaintFixture paint(plugin, scenario, canvas);
      Time(std::string("Paint/") + scenario.id + "/" + size, paint, options);
    }
    {
      bench::ChangingPaintFixture paint(plugin, canvas);
      Time(std::string("Paint/") + bench::kChangingId + "/" + size, paint, options);
    }
  }
  return 0;
}
