#!/usr/bin/env bash
# Sets up, builds both ways (Linux, Linux with sanitizers, Windows) and runs
# every test; the Windows tests run under Wine. Then a short run of the
# fuzzer over the exported functions.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
jobs=$(nproc)
for preset in linux linux-asan windows; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
echo "== fuzz"
fuzz/run-ci.sh 150
