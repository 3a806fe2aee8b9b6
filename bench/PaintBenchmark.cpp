// The Google Benchmark program of the Linux build: the scaling table and the
// dearest settings, registered from their own files. The rows that compare
// the two builds are timed by paint_timing, which both builds share.
#include "LoadedPlugin.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
  if (!bench::SharedPlugin().paintImage) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
