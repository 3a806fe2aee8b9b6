#!/usr/bin/env bash
# The comparison corpus painted by the Linux build twice, with the stand-in's
# speed work and on its plain road alone (STANDIN_PLAIN_ROAD=1): every
# picture must be the same, byte for byte. A CTest test of the Linux build.
# Usage: tools/compare/compare-roads.sh BINDIR OUTDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "$2")
rm -rf "$out" && mkdir -p "$out/speed" "$out/plain"
"$here/make-corpus.sh" >"$out/corpus.txt"
cd "$1"  # the corpus painter loads the plug-in beside it
./render-corpus "$out/corpus.txt" "$out/speed"
STANDIN_PLAIN_ROAD=1 ./render-corpus "$out/corpus.txt" "$out/plain"
pictures=0 differ=0
for picture in "$out"/speed/*.ppm; do
  pictures=$((pictures + 1))
  cmp -s "$picture" "$out/plain/${picture##*/}" || { echo "differs: ${picture##*/}"; differ=$((differ + 1)); }
done
echo "$pictures pictures, $differ differ"
[ "$pictures" -gt 0 ] && [ "$differ" -eq 0 ]
