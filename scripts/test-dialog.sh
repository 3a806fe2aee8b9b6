#!/usr/bin/env bash
# Runs the settings dialog's tests in a real window: starts an Xvfb of its
# own on the first free display from :90 up (other people's servers may be
# running), runs the Windows build's dialog tests and the dialog program
# under wine64 with DISPLAY set to it, and stops that Xvfb by its process
# id. Needs a built windows preset.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bin=$root/build/windows/bin
out=$root/build/windows/dialog-test
export WINE_RUN_PREFIX=$root/build/windows/wineprefix-dialog
rm -rf "$out" && mkdir -p "$out"

. "$root/cmake/wine-find.sh"
xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    # Wine's own processes of this prefix end before their X server does.
    WINEPREFIX=$WINE_RUN_PREFIX timeout 30 "$wineserver" -w 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap stop_xvfb EXIT

start_xvfb() {
  local n i
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb-$n.log" 2>&1 &
    xvfb_pid=$!
    for i in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] || ! kill -0 "$xvfb_pid" 2>/dev/null && break
      sleep 0.05
    done
    sleep 0.2
    # A server that lost the display to another one started meanwhile has ended.
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  echo "test-dialog: no free X display from :90 to :199" >&2
  return 1
}

passed=0
pass() {
  echo "ok: $*"
  passed=$((passed + 1))
}
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# check NAME STATUS PATTERN -- PROGRAM ARGS...: the program's exit status
# is STATUS and its stderr holds PATTERN (an empty one matches anything).
check() {
  local name=$1 want=$2 pattern=$3 status=0
  shift 4
  (cd "$bin" && "$root/cmake/wine-run.sh" "$@") 2>"$out/$name.err" || status=$?
  if [ "$status" -ne "$want" ]; then
    fail "$name: exit status $status, want $want; stderr: $(cat "$out/$name.err")"
  elif [ -n "$pattern" ] && ! grep -q -- "$pattern" "$out/$name.err"; then
    fail "$name: stderr lacks \"$pattern\": $(cat "$out/$name.err")"
  else
    pass "$name"
  fi
}

same_png() {
  if cmp -s "$1" "$2"; then pass "$3"; else fail "$3: $1 and $2 differ"; fi
}

start_xvfb
echo "== dialog tests on DISPLAY=$DISPLAY"
"$root/cmake/wine-prefix.sh" "$WINE_RUN_PREFIX"
if (cd "$bin" && "$root/cmake/wine-run.sh" dialog_tests.exe); then pass "dialog_tests.exe"; else fail "dialog_tests.exe"; fi

echo "== dialog.exe --screenshot"
cat >"$out/good.txt" <<'SETTINGS'
documentsize_x=2100
documentsize_y=2970
pdcc_preventioncopypattern_texttype=loginnameandprintjobname
pdcc_preventioncopypattern_size=36
pdcc_preventioncopypattern_angle=30
pdcc_preventioncopypattern_repeat=repeat
pdcc_preventioncopypattern_color=cyan
SETTINGS
{ cat "$out/good.txt"; printf 'colour=magenta\npdcc_preventioncopypattern_density=halfway\n'; } >"$out/unknown.txt"
check screenshot 0 "" -- dialog.exe --settings "$out/good.txt" --size 220x280 \
  --screenshot "$out/dialog.png" --window-shot "$out/window.png"
check preview 0 "" -- preview.exe --quiet --settings "$out/good.txt" --size 220x280 -o "$out/preview.png"
same_png "$out/dialog.png" "$out/preview.png" "the dialog's preview is the preview tool's picture"
[ -s "$out/window.png" ] && pass "window shot written" || fail "no window shot"
check unknown-names 0 '"colour"' -- dialog.exe --settings "$out/unknown.txt" --size 220x280 --screenshot "$out/unknown.png"
grep -q '"halfway"' "$out/unknown-names.err" || fail "unknown-names: the unknown word is not named"
same_png "$out/unknown.png" "$out/preview.png" "settings it cannot show are left out of the preview"
check missing-plugin 3 "cannot load no-such.dll" -- dialog.exe --plugin no-such.dll --screenshot "$out/none.png"
check no-exports 3 "lacks the exports" -- dialog.exe --plugin noexportsplugin.dll --screenshot "$out/none.png"
check paint-answers-0 5 "did not paint" -- dialog.exe --plugin zeropaintplugin.dll --screenshot "$out/zero.png"
check bad-size 2 "--size wants WxH" -- dialog.exe --size 0x10 --screenshot "$out/none.png"
check missing-settings 2 "cannot open settings file" -- dialog.exe --settings no-such.txt --screenshot "$out/none.png"

echo "dialog: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
