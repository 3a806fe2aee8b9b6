#!/usr/bin/env bash
# Builds the paint benchmarks on both builds, runs them in turns and prints
# one table: per scenario and canvas the median paint on Linux and on the
# Windows build under Wine, their ratio, and each build's ratio to its floor
# (clearing the canvas and copying it once) and the Linux paint's ratio to
# the frame floor (a new bitmap, the frame's three rectangles, one copy);
# then the peak heap of one paint on Linux. Scenarios A to D repaint one
# setting; E paints a new size and angle each time, as a dialog does while
# its user changes them.
#
#   bench/run.sh [--linux DIR] [--windows DIR] [--repetitions N] [--rounds N]
#
# N repetitions (default 5) a case in each of N rounds (default 5).
#
# DIR defaults to the presets' build folders; a folder not yet configured is
# configured with the preset's settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux_dir=$root/build/linux
windows_dir=$root/build/windows
repetitions=5
rounds=5
while [ $# -gt 0 ]; do
  case $1 in
    --linux) linux_dir=$2; shift 2 ;;
    --windows) windows_dir=$2; shift 2 ;;
    --repetitions) repetitions=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) echo "usage: $0 [--linux DIR] [--windows DIR] [--repetitions N] [--rounds N]" >&2; exit 2 ;;
  esac
done
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configure() {  # dir, extra cmake arguments
  local dir=$1; shift
  [ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
configure "$linux_dir"
configure "$windows_dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-clang.cmake"
cmake --build "$linux_dir" -j"$jobs" --target paint_benchmark paint_peak_heap paint_first >/dev/null
cmake --build "$windows_dir" -j"$jobs" --target paint_timing paint_first >/dev/null

# The two builds take turns for several rounds, each round giving a median
# per case; the table shows the median of those. A burst of load from other
# tenants of the machine then spreads over both builds instead of landing
# on one of them.
for round in $(seq "$rounds"); do
  echo "== round $round of $rounds: Linux, then Windows under Wine" >&2
  (cd "$linux_dir/bin" && PLUGIN_PATH=$PWD/driverpreventioncopypatternpreview.so ./paint_benchmark \
    --benchmark_filter='^(Paint|Floor|Frame)/' --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.05 --benchmark_format=csv 2>/dev/null) |
    awk -F, '$1 ~ /_median"?$/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); print name, $3 }' \
    >>"$work/linux-rounds"
  (cd "$windows_dir/bin" && PLUGIN_PATH=driverpreventioncopypatternpreview.dll \
    WINE_RUN_PREFIX="$windows_dir/wineprefix" "$root/cmake/wine-run.sh" paint_timing.exe \
    --samples "$repetitions" --sample-seconds 0.05) | tr -d '\r' >>"$work/windows-rounds"
done

# name value lines, several per name: the median per name, in first-seen order
median_per_case() {
  awk '!($1 in seen) { seen[$1] = 1; print $1 }' "$1" >"$1.names"
  while read -r name; do
    printf '%s %s\n' "$name" "$(awk -v n="$name" '$1 == n { print $2 }' "$1" | sort -g |
      awk '{ v[NR] = $1 } END { if (NR == 0) print "error"; else if (v[1] == "error") print "error"; else print v[int((NR + 1) / 2)] }')"
  done <"$1.names"
}
median_per_case "$work/linux-rounds" >"$work/linux"
median_per_case "$work/windows-rounds" >"$work/windows"

awk '
  FNR == 1 { file++ }
  file == 1 { linux[$1] = $2; next }
  file == 2 { windows[$1] = $2; if ($1 ~ /^Paint\//) order[++n] = $1; else floors[++m] = $1; next }
  END {
    printf "%-8s %-8s %12s %12s %11s %13s %13s %13s\n", "scenario", "canvas", "Linux us", "Wine us", "Wine/Linux",
           "Linux/floor", "Wine/floor", "Linux/frame"
    for (i = 1; i <= n; i++) {
      split(order[i], part, "/")
      floor = "Floor/" part[3]; frame = "Frame/" part[3]
      l = linux[order[i]]; w = windows[order[i]]
      if (l == "" || w == "" || w == "error") { printf "%-8s %-8s missing\n", part[2], part[3]; continue }
      printf "%-8s %-8s %12.1f %12.1f %11.2f %13.2f %13.2f %13.2f\n", part[2], part[3], l / 1000, w / 1000, w / l,
             l / linux[floor], w / windows[floor], l / linux[frame]
    }
    for (i = 1; i <= m; i++) {
      split(floors[i], part, "/")
      printf "%-8s %-8s %12.1f %12.1f %11.2f\n", tolower(part[1]), part[2], linux[floors[i]] / 1000,
             windows[floors[i]] / 1000, windows[floors[i]] / linux[floors[i]]
    }
  }' "$work/linux" "$work/windows"

echo
echo "Scaling (Linux, tiled text at 0 degrees, A4): microseconds per paint, with the canvas pixels and the"
echo "copies drawn; ns/pixel and us/copy divide the whole paint by each."
(cd "$linux_dir/bin" && PLUGIN_PATH=$PWD/driverpreventioncopypatternpreview.so ./paint_benchmark \
  --benchmark_filter='^Scale/' --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.05 --benchmark_format=csv 2>/dev/null) |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
    $1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); split(name, part, "/")
      if (!header++) printf "%-10s %5s %10s %7s %12s %9s %8s\n", "canvas", "size", "pixels", "copies", "us", "ns/pixel", "us/copy"
      t = $(column["real_time"]) / 1000; p = $(column["\"pixels\""]); c = $(column["\"copies\""])
      printf "%-10s %5s %10d %7d %12.1f %9.2f %8.2f\n", part[2], part[3], p, c, t, t * 1000 / p, t / c
    }'

# A new process each time, so that every run starts with empty caches.
echo
echo "First paint of a new process (A, 300x200; median of 5 processes): load and paint, microseconds"
first_paint() {  # label, command...
  local label=$1; shift
  for i in 1 2 3 4 5; do "$@" | tr -d '\r'; done | sort -n -k2 | awk -v l="$label" 'NR == 3 { printf "%-8s load %10.1f   first paint %10.1f\n", l, $1, $2 }'
}
(cd "$linux_dir/bin" && first_paint Linux env PLUGIN_PATH=$PWD/driverpreventioncopypatternpreview.so ./paint_first)
(cd "$windows_dir/bin" && first_paint Wine env PLUGIN_PATH=driverpreventioncopypatternpreview.dll \
  WINE_RUN_PREFIX="$windows_dir/wineprefix" "$root/cmake/wine-run.sh" paint_first.exe)

echo
echo "Peak heap of one paint (Linux; bytes added to the heap in use before it):"
(cd "$linux_dir/bin" && PLUGIN_PATH=$PWD/driverpreventioncopypatternpreview.so ./paint_peak_heap)
