#!/bin/sh
# Makes the Wine prefix that the Windows tests share, if it is not there.
set -e
prefix=$1
export WINEPREFIX="$prefix" WINEDEBUG=-all
[ -f "$prefix/system.reg" ] && exit 0
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || wine=$(command -v wine)
"$wine" wineboot --init >/dev/null 2>&1 || true
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
"$wineserver" -w 2>/dev/null || true
[ -f "$prefix/system.reg" ]
