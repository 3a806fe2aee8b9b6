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

# check_quick: as check, but the program must end within 30 s: a window or
# message box that nobody sees would wait for ever.
check_quick() {
  local name=$1 want=$2 pattern=$3 status=0
  shift 4
  (cd "$bin" && timeout 30 "$root/cmake/wine-run.sh" "$@") 2>"$out/$name.err" || status=$?
  if [ "$status" -eq 124 ]; then
    fail "$name: still running after 30 s (a window or message box?)"
  elif [ "$status" -ne "$want" ]; then
    fail "$name: exit status $status, want $want; stderr: $(cat "$out/$name.err")"
  elif ! grep -q -- "$pattern" "$out/$name.err"; then
    fail "$name: stderr lacks \"$pattern\": $(cat "$out/$name.err")"
  else
    pass "$name"
  fi
}

# The notes of the dialog and of the preview tool, without their lead.
notes() { sed -n "s/^$1: note: //p" "$2" | sort; }

start_xvfb
locales=$root/build/windows/locales
"$root/cmake/make-locales.sh" "$locales"
"$root/cmake/wine-prefix.sh" "$WINE_RUN_PREFIX"
# Wine takes the interface language from the locale when its server
# starts, so each language waits for the server of the one before.
wait_for_wine() { WINEPREFIX=$WINE_RUN_PREFIX timeout 30 "$wineserver" -w 2>/dev/null || true; }
echo "== dialog tests on DISPLAY=$DISPLAY, English interface"
if (cd "$bin" && EXPECT_UI_LANGUAGE=0x0409 EXPECT_PAPER=Letter "$root/cmake/wine-run.sh" dialog_tests.exe); then
  pass "dialog_tests.exe"
else
  fail "dialog_tests.exe"
fi
wait_for_wine
echo "== dialog fonts and defaults, Japanese interface"
if (cd "$bin" && LOCPATH=$locales LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 EXPECT_UI_LANGUAGE=0x0411 EXPECT_PAPER=A4 \
  "$root/cmake/wine-run.sh" dialog_tests.exe --gtest_filter='DialogFonts.*:DialogDefaults.*'); then
  pass "dialog_tests.exe, Japanese interface"
else
  fail "dialog_tests.exe, Japanese interface"
fi
wait_for_wine

echo "== dialog.exe on a terminal: help and refusals, with no window"
check_quick help 0 "^usage: dialog" -- dialog.exe --help
grep -q -e "1 to 8192" "$out/help.err" && grep -q -e "--without-defaults" "$out/help.err" || fail "help: no size range or flags"
check_quick unknown-argument 2 'unknown argument "--bogus"' -- dialog.exe --bogus
check_quick bad-size 2 "each from 1 to 8192" -- dialog.exe --size 8193x10
check_quick missing-settings 2 "cannot open settings file no-such.txt" -- dialog.exe --settings no-such.txt
# The output is claimed first: the plug-in is never asked to paint.
PAINT_MARKER=$out/painted check_quick unwritable-shot 6 \
  "cannot write $out/no-such-folder/x.png: No such file or directory" -- \
  dialog.exe --plugin zeropaintplugin.dll --screenshot "$out/no-such-folder/x.png"
[ -e "$out/painted" ] && fail "a refused run painted" || pass "a refused run paints nothing"
PAINT_MARKER=$out/painted-once check paints-when-it-may 5 "did not paint" -- \
  dialog.exe --plugin zeropaintplugin.dll --screenshot "$out/zero.png"
[ -e "$out/painted-once" ] && pass "the marker shows a paint" || fail "the paint marker was not made"
check_quick unwritable-window-shot 6 "cannot write $out/no-such-folder/w.png" -- \
  dialog.exe --plugin no-such.dll --screenshot "$out/claimed.png" --window-shot "$out/no-such-folder/w.png"
[ -e "$out/claimed.png" ] && fail "a refused run left $out/claimed.png" || pass "a refused run writes nothing"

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
printf 'documentsize_x=2100\ndocumentsize_y=2970\ntexttype=loginname\nsize=36\nrepeat=repeat\ncolour=magenta\ncolor=Cyan\ndensity=halfway\n' >"$out/unknown.txt"
: >"$out/empty.txt"
check screenshot 0 "" -- dialog.exe --settings "$out/good.txt" --without-defaults --size 220x280 \
  --screenshot "$out/dialog.png" --window-shot "$out/window.png"
check preview 0 "" -- preview.exe --quiet --settings "$out/good.txt" --size 220x280 -o "$out/preview.png"
same_png "$out/dialog.png" "$out/preview.png" "the dialog's preview is the preview tool's picture"
[ -s "$out/window.png" ] && pass "window shot written" || fail "no window shot"
# Larger than the Xvfb's screen: the screen holds none of its pixels.
check large 0 "" -- dialog.exe --settings "$out/good.txt" --without-defaults --size 2000x1500 --screenshot "$out/large.png"
check large-tool 0 "" -- preview.exe --quiet --settings "$out/good.txt" --size 2000x1500 -o "$out/large-tool.png"
same_png "$out/large.png" "$out/large-tool.png" "a preview larger than the screen is the preview tool's picture"
check unknown-words 0 '"halfway" is not a word of density' -- dialog.exe --settings "$out/unknown.txt" \
  --without-defaults --size 220x280 --screenshot "$out/unknown.png"
check unknown-words-tool 0 "" -- preview.exe --settings "$out/unknown.txt" --size 220x280 -o "$out/unknown-tool.png"
same_png "$out/unknown.png" "$out/unknown-tool.png" "unknown words are sent as they are"
[ "$(notes dialog "$out/unknown-words.err")" = "$(notes preview "$out/unknown-words-tool.err")" ] &&
  pass "the dialog's notes are the preview tool's" || fail "notes differ: $(diff <(notes dialog "$out/unknown-words.err") <(notes preview "$out/unknown-words-tool.err"))"
check empty-file 0 "no documentsize_x/documentsize_y: no page is drawn" -- dialog.exe --settings "$out/empty.txt" \
  --without-defaults --size 200x260 --screenshot "$out/empty.png" --window-shot "$out/empty-window.png"
check missing-plugin 3 "cannot load no-such.dll" -- dialog.exe --plugin no-such.dll --screenshot "$out/none.png"
check no-exports 3 "lacks the exports" -- dialog.exe --plugin noexportsplugin.dll --screenshot "$out/none.png"

echo "dialog: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
