# Sourced by every script that runs Wine: finds the 64-bit loader (Debian
# keeps wine64 off PATH, in /usr/lib/wine) and the server beside it, so that
# all of them run the same Wine. Sets wine and wineserver.
#
# Wine takes the user's locale and code pages from the environment. A caller
# that sets none (a bare shell) would leave Wine with ASCII file names and
# another UI language than the programs are tested in.
[ -n "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ] || export LANG=C.UTF-8
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || wine=$(command -v wine)
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
