#!/bin/sh
# Makes a Wine prefix map the Windows faces that users pick to the
# metric-compatible faces Debian packages, from the table the stand-in's
# font mapper is built with (platform/font-substitutes.txt), so that both
# builds draw with the same fonts. Wine left alone falls back to its default
# face for names it does not know.
# Usage: wine-fonts.sh PREFIX
set -e
: "${1:?usage: wine-fonts.sh PREFIX}"
WINEPREFIX=$1 WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
here=$(dirname "$0")
. "$here/wine-find.sh"
key='HKCU\Software\Wine\Fonts\Replacements'
while IFS='=' read -r face installed; do
  case $face in '' | '#'*) continue ;; esac
  "$wine" reg add "$key" /v "$face" /t REG_SZ /d "$installed" /f >/dev/null
done <"$here/../platform/font-substitutes.txt"
# The registry reaches the disk when the server stops.
"$wineserver" -w 2>/dev/null || true
