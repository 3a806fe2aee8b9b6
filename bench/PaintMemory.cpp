// The memory rows: what a host's process holds more after N varied paints
// (default 10,000) than before the first, with the plug-in loaded, the
// preview object made and the host's canvases drawn on nothing yet. Prints
// the start, the growth at each quarter of the paints, and on Linux the peak
// resident size's growth over the same start:
//   Memory/start BYTES, Memory/2500 BYTES ... Memory/10000 BYTES, Memory/peak BYTES
#include "LoadedPlugin.h"
#include "ProcessMemory.h"
#include "VariedPaints.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
  const long paints = argc == 3 && !std::strcmp(argv[1], "--paints") ? std::atol(argv[2]) : 10000;
  if (paints < 4 || argc == 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s [--paints N]   (N at least 4)\n", argv[0]);
    return 2;
  }
  PluginLibrary plugin;
  if (!bench::LoadPlugin(plugin)) return 1;
  bench::VariedPaints host(plugin);
  if (!host.valid()) return 1;
  const long long before = (long long)bench::ProcessMemory();
  std::printf("Memory/start %lld\n", before);
  long failed = 0, quarter = 1;
  for (long i = 1; i <= paints; ++i) {
    if (!host.Paint()) ++failed;
    if (i != paints * quarter / 4) continue;
    std::printf("Memory/%ld %lld\n", i, (long long)bench::ProcessMemory() - before);
    ++quarter;
  }
  if (const size_t peak = bench::ProcessMemoryPeak()) std::printf("Memory/peak %lld\n", (long long)peak - before);
  if (failed) std::fprintf(stderr, "%ld of %ld paints answered 0\n", failed, paints);
  return failed ? 1 : 0;
}
