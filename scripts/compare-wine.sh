#!/usr/bin/env bash
# The differential comparison: paints the corpus of tools/compare/make-corpus.sh
# with the Linux build and with the Windows build under Wine and compares
# them pixel by pixel (see tools/compare/CompareCorpus.cpp). Takes a few
# minutes; the table and the worst cases side by side go to build/compare/.
# Usage: scripts/compare-wine.sh [WORST]   (both builds configured already)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-8}
cmake --build --preset linux --target render-corpus compare-corpus -j"$jobs" >/dev/null
cmake --build --preset windows --target render-corpus -j"$jobs" >/dev/null
out=build/compare
rm -rf "$out" && mkdir -p "$out/linux" "$out/wine"
tools/compare/make-corpus.sh > "$out/corpus.txt"
(cd build/linux/bin && ./render-corpus "../../../$out/corpus.txt" "../../../$out/linux")
export WINE_RUN_PREFIX="$PWD/build/windows/wineprefix"
(cd build/windows/bin && ../../../cmake/wine-run.sh render-corpus.exe "../../../$out/corpus.txt" "../../../$out/wine")
build/linux/bin/compare-corpus "$out/corpus.txt" "$out/linux" "$out/wine" "$out" "${1:-8}"
