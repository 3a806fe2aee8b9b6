# Sourced by every script that runs Wine: finds the 64-bit loader (Debian
# keeps wine64 off PATH, in /usr/lib/wine) and the server beside it, so that
# all of them run the same Wine. Sets wine and wineserver.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || wine=$(command -v wine)
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
