#!/usr/bin/env bash
# Builds the fuzz target (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# with the fuzz preset and runs it for a bounded time from the committed
# seeds. Exits non-zero on any finding: a crash, a sanitizer report, a leak,
# a unit over the time or memory bound.
#   fuzz/run-ci.sh [seconds]      (default 150; FUZZ_BUILD_DIR builds the
#                                 preset in another folder than build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-150}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [ -n "${FUZZ_BUILD_DIR:-}" ]; then
  build=$FUZZ_BUILD_DIR
  cmake --preset fuzz -B "$build" >/dev/null
  cmake --build "$build" --target paint_fuzzer -j"$jobs"
else
  build=build/fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j"$jobs"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/findings"
# Inputs up to 16 KiB from the first unit on, so that long lists and long
# strings are tried within a short run.
# Bounds of one unit: 30 s, 2 GB resident (the sanitizers' quarantine
# included), no single allocation over 64 MB. A unit is up to six paints of
# up to 1024 x 1024; the dearest legitimate ones found take about 10 s
# under the sanitizers, while a paint whose work does not follow the canvas
# runs for minutes.
status=0
"$build/bin/paint_fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=64 -max_len=16384 -len_control=0 \
  -print_final_stats=1 -dict=fuzz/settings.dict -artifact_prefix="$work/findings/" \
  "$work/corpus" fuzz/corpus >"$work/log" 2>&1 || status=$?
grep -aE '^(#[0-9]+.*(INITED|DONE)|stat::|SUMMARY|==[0-9]+==ERROR|finding:)' "$work/log" || true
for unit in "$work/findings"/*; do
  [ -e "$unit" ] || continue
  echo "finding: $(basename "$unit") (base64 below; once fixed, add it to fuzz/corpus/)"
  base64 -w0 "$unit"; echo
  status=1
done
if [ "$status" -ne 0 ]; then tail -n 60 "$work/log"; fi
exit "$status"
