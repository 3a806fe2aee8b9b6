// The paint benchmarks of the Linux build: every scenario at every canvas,
// painted through the exported functions as a host paints, next to the
// floor of the same canvas.
#include "FrameFloor.h"
#include "LoadedPlugin.h"
#include "PaintScenarios.h"

#include <benchmark/benchmark.h>

namespace {

template <class Fixture>
void RunPaints(benchmark::State &state, Fixture &fixture) {
  if (!fixture.valid()) return state.SkipWithError("no canvas or preview object");
  if (!fixture.Paint()) return state.SkipWithError("the paint answered 0");
  for (auto _ : state) benchmark::DoNotOptimize(fixture.Paint());
}

void RegisterPaints() {
  for (const bench::Canvas &canvas : bench::Canvases()) {
    const std::string size = bench::CanvasName(canvas);
    benchmark::RegisterBenchmark(("Floor/" + size).c_str(), [canvas](benchmark::State &state) {
      bench::FloorFixture floor(canvas);
      RunPaints(state, floor);
    });
    benchmark::RegisterBenchmark(("Frame/" + size).c_str(), [canvas](benchmark::State &state) {
      bench::FrameFloorFixture frame(canvas.width, canvas.height);
      RunPaints(state, frame);
    });
    for (const bench::Scenario &scenario : bench::Scenarios()) {
      benchmark::RegisterBenchmark((std::string("Paint/") + scenario.id + "/" + size).c_str(),
                                   [&scenario, canvas](benchmark::State &state) {
                                     bench::PaintFixture paint(bench::SharedPlugin(), scenario, canvas);
                                     RunPaints(state, paint);
                                   });
    }
    benchmark::RegisterBenchmark((std::string("Paint/") + bench::kChangingId + "/" + size).c_str(),
                                 [canvas](benchmark::State &state) {
                                   bench::ChangingPaintFixture paint(bench::SharedPlugin(), canvas);
                                   RunPaints(state, paint);
                                 });
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (!bench::SharedPlugin().paintImage) return 1;
  RegisterPaints();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
