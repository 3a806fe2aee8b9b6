#!/bin/sh
# Gives a Wine prefix dialog faces that hold every script its fonts cover,
# as Windows systems have them through font linking. None of the faces that
# dialogs and controls are drawn in is installed here, so each gets one
# that is: Tahoma (which "MS Shell Dlg" stands for in English) and MS UI
# Gothic (which it stands for in Japanese) become IPAPGothic, proportional,
# with Latin and Japanese; Microsoft Sans Serif, the face Wine's edit
# fields and lists take a script from that their own face lacks (Hebrew,
# Arabic), becomes DejaVu Sans; and IPAPGothic is linked to DejaVu Sans for
# the labels. Wine rewrites the SystemLink values of the Windows faces when
# the locale changes, not these. Glyph indices, and with them the plug-in's
# pictures, do not follow links.
# Usage: wine-font-links.sh PREFIX
set -e
: "${1:?usage: wine-font-links.sh PREFIX}"
WINEPREFIX=$1 WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
here=$(dirname "$0")
. "$here/wine-find.sh"

# The file name of an installed family's upright face, as SystemLink names it.
face_file() {
  fc-list -f '%{family[0]}|%{style[0]}|%{file}\n' | awk -F'|' -v family="$1" \
    '$1 == family && ($2 == "Regular" || $2 == "Book") { n = split($3, part, "/"); print part[n]; exit }'
}

replace() {
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /t REG_SZ /d "$2" /f >/dev/null
}
[ -n "$(face_file IPAPGothic)" ] || { echo "wine-font-links.sh: IPAPGothic is not installed" >&2; exit 1; }
replace Tahoma IPAPGothic
replace "MS UI Gothic" IPAPGothic
others=$(face_file "DejaVu Sans")
if [ -n "$others" ]; then
  replace "Microsoft Sans Serif" "DejaVu Sans"
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v IPAPGothic \
    /t REG_MULTI_SZ /d "$others,DejaVu Sans" /f >/dev/null
else
  replace "Microsoft Sans Serif" IPAPGothic
fi
# The registry reaches the disk when the server stops.
"$wineserver" -w 2>/dev/null || true
