#!/usr/bin/env bash
# Builds the paint benchmarks on both builds and runs them interleaved, round
# by round, then prints the tables (bench/table.awk and memory-table.awk
# make them). Three builds take turns: Linux with the stand-in's speed work
# (on), Linux on its plain road (STANDIN_PLAIN_ROAD=1) and the Windows DLL
# under Wine. A round starts one timing process of each build and has them
# time every row (each canvas's scenarios A to E, the cold sizes) in turns,
# one sample of each build after the other, in an order that changes from
# turn to turn, so that a burst of load from other tenants of the machine
# lands on every build alike; then each build's first paint of a new
# process. Each row's figure is the median over all turns, with its spread;
# a ratio is the median of the ratios taken within each turn. Then, once per build: the
# process's memory after many varied paints. In full runs, last: the Linux
# scaling table and the peak heap of one paint.
#
#   bench/run.sh [--quick] [--linux DIR] [--windows DIR] [--rounds N] [--samples N]
#                [--sample-seconds S] [--cold-paints N] [--paints N]
#
# Defaults: 9 rounds of 5 turns a row (--samples), a sample of 0.05 s a
# turn, 9 paints a cold size, 10,000 varied paints. --quick (for trying): 3
# rounds of 3 turns, samples of 0.02 s, 5 cold paints, 1,000 varied paints,
# no scaling or peak-heap table; options after it override it. The cold
# sizes come after the other rows in the same process, as in a dialog that
# has painted before. DIR defaults to the presets' build folders; a folder
# not yet configured is configured with the preset's settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux_dir=$root/build/linux
windows_dir=$root/build/windows
rounds=9 samples=5 sample_seconds=0.05 cold_paints=9 paints=10000 quick=0
usage="usage: $0 [--quick] [--linux DIR] [--windows DIR] [--rounds N] [--samples N] [--sample-seconds S] [--cold-paints N] [--paints N]"
while [ $# -gt 0 ]; do
  case $1 in
    --quick) quick=1 rounds=3 samples=3 sample_seconds=0.02 cold_paints=5 paints=1000; shift ;;
    --linux) linux_dir=$2; shift 2 ;;
    --windows) windows_dir=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --samples) samples=$2; shift 2 ;;
    --sample-seconds) sample_seconds=$2; shift 2 ;;
    --cold-paints) cold_paints=$2; shift 2 ;;
    --paints) paints=$2; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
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
cmake --build "$linux_dir" -j"$jobs" --target paint_timing paint_first paint_memory paint_benchmark paint_peak_heap >/dev/null
cmake --build "$windows_dir" -j"$jobs" --target paint_timing paint_first paint_memory >/dev/null

# One program of one build. Wine's lines end in CR LF.
run_build() {  # build (on, plain, wine), program, arguments...
  local build=$1 program=$2; shift 2
  case $build in
    on) (cd "$linux_dir/bin" && env -u STANDIN_PLAIN_ROAD PLUGIN_PATH="$PWD/driverpreventioncopypatternpreview.so" \
      "./$program" "$@") ;;
    plain) (cd "$linux_dir/bin" && STANDIN_PLAIN_ROAD=1 PLUGIN_PATH="$PWD/driverpreventioncopypatternpreview.so" \
      "./$program" "$@") ;;
    wine) (cd "$windows_dir/bin" && PLUGIN_PATH=driverpreventioncopypatternpreview.dll \
      WINE_RUN_PREFIX="$windows_dir/wineprefix" "$root/cmake/wine-run.sh" "$program.exe" "$@") ;;
  esac
}

# A program's "name value" lines, recorded under a turn and a build.
record() {  # turn, build, file
  tr -d '\r' | awk -v r="$1" -v b="$2" 'NF == 2 && $1 != "done" { print r, b, $1, $2 }' >>"$3"
}

# Each round, one paint_timing of each build, fed row names through a FIFO
# and timing one sample a name, each build on its own pair of descriptors
# (on 10/11, plain 12/13, wine 14/15).
declare -A server_pid fd_of=([on]=10 [plain]=12 [wine]=14)
start_server() {  # build
  local build=$1 in=${fd_of[$1]} out=$(( ${fd_of[$1]} + 1 ))
  mkfifo "$work/$build.in" "$work/$build.out"
  # Without the other servers' descriptors: one held here would keep a
  # server's input open after the script closes it.
  (exec 10>&- 11<&- 12>&- 13<&- 14>&- 15<&-
    run_build "$build" paint_timing --samples 1 --sample-seconds "$sample_seconds" \
      --cold-paints "$cold_paints") <"$work/$build.in" >"$work/$build.out" &
  server_pid[$build]=$!
  eval "exec $in>\"\$work/\$build.in\"; exec $out<\"\$work/\$build.out\""
}
stop_server() {  # build
  local build=$1 in=${fd_of[$1]} out=$(( ${fd_of[$1]} + 1 ))
  eval "exec $in>&-"
  wait "${server_pid[$build]}" || echo "== $build: paint_timing failed" >&2
  eval "exec $out<&-"
  rm -f "$work/$build.in" "$work/$build.out"
}
# One row timed by one build: its lines up to "done".
ask() {  # build, row
  local build=$1 in=${fd_of[$1]} out=$(( ${fd_of[$1]} + 1 )) line
  if ! kill -0 "${server_pid[$build]}" 2>/dev/null; then echo "== $build: paint_timing is gone" >&2; return; fi
  echo "$2" >&"$in"
  while IFS= read -r -t 900 -u "$out" line; do
    line=${line%$'\r'}
    [ "$line" = done ] && return
    echo "$line"
  done
  echo "== $build: no answer for $2" >&2
}

# The six orders of the three builds: each build runs first, second and
# last, and after each other build, equally often. Turn t of row k takes
# order k + t, so that neighbouring rows and turns differ and every row
# takes every order.
orders=("on plain wine" "plain wine on" "wine on plain" "on wine plain" "wine plain on" "plain on wine")
rows=()
for canvas in 300x200 200x250 600x800; do
  for scenario in A B C D E; do rows+=("$scenario/$canvas"); done
done
for size in 6 12 36 72 120 200; do rows+=("cold-$size/600x800"); done
echo "== $(uptime)" >&2
for round in $(seq "$rounds"); do
  echo "== round $round of $rounds" >&2
  for build in on plain wine; do start_server "$build"; done
  for k in "${!rows[@]}"; do
    # A cold row's paints are timed one by one already: one turn a round.
    turns=$samples
    case ${rows[$k]} in cold-*) turns=1 ;; esac
    for i in $(seq "$turns"); do
      turn=$(( (round - 1) * samples + i ))
      for build in ${orders[$(( (k + turn) % 6 ))]}; do
        ask "$build" "${rows[$k]}" | record "$turn" "$build" "$work/timings"
      done
    done
  done
  for build in on plain wine; do stop_server "$build"; done
  # The first paint needs a new process of its own.
  turn=$(( (round - 1) * samples + 1 ))
  for build in ${orders[$(( round % 6 ))]}; do
    { run_build "$build" paint_first || echo "== $build: paint_first failed" >&2; } | record "$turn" "$build" "$work/timings"
  done
done

echo "== memory after $paints varied paints" >&2
for build in on plain wine; do
  { run_build "$build" paint_memory --paints "$paints" || echo "== $build: some varied paints answered 0" >&2; } |
    record 1 "$build" "$work/memory"
done
echo "== $(uptime)" >&2

echo "Medians of $rounds rounds, each a new process of each build, in which the builds take turns row by row, $samples turns"
echo "a row (one sample of ${sample_seconds} s each; a cold row: one turn of $cold_paints paints, each timed alone; the first paint:"
echo "one new process a round). on: Linux with the stand-in's speed work; plain: Linux, STANDIN_PLAIN_ROAD=1; Wine: the"
echo "DLL under Wine. Microseconds a paint, with the spread, (upper quartile - lower quartile) / median. Ratios are"
echo "medians of the ratios within each turn; Wine/on with their quartiles. W/plain is Wine/plain; on/flr, pl/flr"
echo "and W/flr are each build's paint / physical floor: a fresh canvas filled, the ink of that row's picture"
echo "blended, one copy, timed in the same process (reported, not a goal)."
awk -f "$root/bench/table.awk" "$work/timings"
echo
awk -v paints="$paints" -f "$root/bench/memory-table.awk" "$work/memory"
[ "$quick" = 1 ] && exit 0

echo
echo "Scaling (Linux, switch on, tiled text at 0 degrees, A4): microseconds per paint, with the canvas pixels and the"
echo "copies drawn; ns/pixel and us/copy divide the whole paint by each."
run_build on paint_benchmark --benchmark_filter='^Scale/' --benchmark_repetitions="$samples" \
  --benchmark_report_aggregates_only=true --benchmark_min_time="$sample_seconds" --benchmark_format=csv 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
    $1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); split(name, part, "/")
      if (!header++) printf "%-10s %5s %10s %7s %12s %9s %8s\n", "canvas", "size", "pixels", "copies", "us", "ns/pixel", "us/copy"
      t = $(column["real_time"]) / 1000; p = $(column["\"pixels\""]); c = $(column["\"copies\""])
      printf "%-10s %5s %10d %7d %12.1f %9.2f %8.2f\n", part[2], part[3], p, c, t, t * 1000 / p, t / c
    }'

echo
echo "Peak heap of one paint (Linux, switch on; bytes added to the heap in use before it):"
run_build on paint_peak_heap
