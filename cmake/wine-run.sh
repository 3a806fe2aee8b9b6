#!/bin/sh
# Runs a cross-built program under 64-bit Wine, headless, in a prefix of the
# build tree's own so that no user's Wine setup changes a result.
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:=${WINE_RUN_PREFIX:-$here/../build/wineprefix}}"
export WINEPREFIX WINEDEBUG=-all
"$here/wine-prefix.sh" "$WINEPREFIX" || exit 1
. "$here/wine-find.sh"
exec "$wine" "$@"
