#!/bin/sh
# Makes a Wine prefix map the Windows faces that users pick to the
# metric-compatible faces Debian packages, as the stand-in's font mapper
# does, so that both builds draw with the same fonts. Wine left alone falls
# back to its default face for names it does not know.
# Usage: wine-fonts.sh PREFIX
set -e
: "${1:?usage: wine-fonts.sh PREFIX}"
WINEPREFIX=$1 WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
. "$(dirname "$0")/wine-find.sh"
key='HKCU\Software\Wine\Fonts\Replacements'
while IFS='=' read -r face installed; do
  "$wine" reg add "$key" /v "$face" /t REG_SZ /d "$installed" /f >/dev/null
done <<'TABLE'
Arial=Liberation Sans
Helvetica=Liberation Sans
Times New Roman=Liberation Serif
Courier New=Liberation Mono
ＭＳ Ｐゴシック=IPAPGothic
ＭＳ ゴシック=IPAGothic
MS PGothic=IPAPGothic
MS Gothic=IPAGothic
ＭＳ Ｐ明朝=IPAPMincho
ＭＳ 明朝=IPAMincho
MS PMincho=IPAPMincho
MS Mincho=IPAMincho
TABLE
# The registry reaches the disk when the server stops.
"$wineserver" -w 2>/dev/null || true
