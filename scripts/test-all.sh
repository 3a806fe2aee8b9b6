#!/usr/bin/env bash
# Sets up, builds both ways (Linux, Linux with sanitizers, Windows) and runs
# every test; the Windows tests run under Wine. A short run of the fuzzer
# over the exported functions comes first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
echo "== fuzz"
fuzz/run-ci.sh 150
for preset in linux linux-asan windows; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
scripts/test-dialog.sh
