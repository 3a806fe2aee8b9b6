#!/bin/sh
# Makes a Wine prefix for this project, if it is not there: Wine's own first
# start, then the font replacements that make Wine draw with the faces the
# stand-in uses and the font linking of the dialog faces. The prefix keeps
# the table and the linking script it was given, so that a change to
# either reaches it.
set -e
prefix=${1:?usage: wine-prefix.sh PREFIX}
here=$(dirname "$0")
table=$here/../platform/font-substitutes.txt
ready=$prefix/.copypattern-ready
given() { cat "$table" "$here/wine-font-links.sh"; }
[ -f "$ready" ] && given | cmp -s - "$ready" && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all
. "$here/wine-find.sh"
"$wine" wineboot --init >/dev/null 2>&1 || true
"$here/wine-fonts.sh" "$prefix"
"$here/wine-font-links.sh" "$prefix"
[ -f "$prefix/system.reg" ]
given >"$ready"
