#!/bin/sh
# Makes a Wine prefix for this project, if it is not there: Wine's own first
# start, then the font replacements that make Wine draw with the faces the
# stand-in uses.
set -e
prefix=${1:?usage: wine-prefix.sh PREFIX}
[ -f "$prefix/.copypattern-ready" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all
. "$(dirname "$0")/wine-find.sh"
"$wine" wineboot --init >/dev/null 2>&1 || true
"$(dirname "$0")/wine-fonts.sh" "$prefix"
[ -f "$prefix/system.reg" ]
touch "$prefix/.copypattern-ready"
