// The heap one paint holds at most, for every scenario and canvas and for
// papers from A4 to 100 metres: what the paint adds to the heap in use
// before it, as a multiple of the canvas's own pixels (4 bytes each). The
// first paint of a process also fills the platform's font caches; it is
// shown apart from the paints that follow.
#include "HeapCounter.h"
#include "LoadedPlugin.h"
#include "PaintScenarios.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Paper {
  const char *name;
  const char16_t *x, *y;  // tenths of a millimetre
};

const Paper kPapers[] = {
    {"A4", u"2100", u"2970"},
    {"A0", u"8410", u"11890"},
    {"100m", u"1000000", u"1414000"},
};

size_t PaintPeak(bench::PaintFixture &fixture) {
  const size_t before = bench::HeapInUse();
  bench::ResetHeapPeak();
  fixture.Paint();
  return bench::HeapPeak() - before;
}

}  // namespace

int main() {
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  size_t cold = 0;
  {
    bench::PaintFixture warmUp(plugin, bench::Scenarios().front(), bench::Canvases().front());
    if (!warmUp.valid()) return 1;
    cold = PaintPeak(warmUp);
  }
  std::printf("first paint of the process (fills the font caches): %zu bytes\n", cold);
  std::printf("%-9s %-8s %-5s %12s %12s %8s %12s %8s\n", "scenario", "canvas", "paper", "canvas B", "new obj B",
              "x canvas", "repaint B", "x canvas");
  for (const bench::Scenario &scenario : bench::Scenarios())
    for (const bench::Canvas &canvas : bench::Canvases())
      for (const Paper &paper : kPapers) {
        bench::PaintFixture fixture(plugin, scenario, canvas, paper.x, paper.y);
        if (!fixture.valid()) return 1;
        // A new object holds nothing yet: its first paint shows all a paint makes.
        const size_t first = PaintPeak(fixture);
        size_t again = 0;
        for (int i = 0; i < 3; ++i) again = std::max(again, PaintPeak(fixture));
        const double canvasBytes = double(canvas.width) * double(canvas.height) * 4;
        std::printf("%-9s %-8s %-5s %12.0f %12zu %8.2f %12zu %8.2f\n", scenario.id,
                    bench::CanvasName(canvas).c_str(), paper.name, canvasBytes, first, double(first) / canvasBytes,
                    again, double(again) / canvasBytes);
      }
  return 0;
}
