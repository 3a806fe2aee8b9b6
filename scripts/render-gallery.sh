#!/usr/bin/env bash
# Sets up, builds both ways and paints two galleries with the Linux build
# and with the Windows build under Wine:
# - the comparison sheet: every tile of tools/gallery/tiles.txt, both builds
#   side by side and where they differ, in build/gallery/gallery.png and
#   build/gallery/index.html;
# - the chooser: the tiles of tools/gallery/chooser.txt by group, each with
#   its full settings, in build/gallery/chooser/index.html.
#
#   scripts/render-gallery.sh [compare|choose]   (both without an argument)
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-both}
scripts/install-dependencies.sh
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --preset linux >/dev/null
cmake --build --preset linux --target preview contact-sheet chooser -j"$jobs"
cmake --preset windows >/dev/null
cmake --build --preset windows --target preview chooser -j"$jobs"
export WINE_RUN_PREFIX="$PWD/build/windows/wineprefix"

choose() {
  local out=build/gallery/chooser width=280 height=364
  rm -rf "$out" && mkdir -p "$out/settings" "$out/pictures" "$out/cards" "$out/sheets"
  build/linux/bin/chooser expand tools/gallery/chooser.txt "$out"
  paint() {  # settings size picture-name
    build/linux/bin/preview --quiet --size "$2" --settings "$1" -o "$out/pictures/$3-linux.png"
    cmake/wine-run.sh build/windows/bin/preview.exe --quiet --size "$2" --settings "$1" \
      -o "$out/pictures/$3-windows.png"
  }
  for settings in "$out"/settings/*.txt; do
    id=$(basename "$settings" .txt)
    paint "$settings" "${width}x$height" "$id"
    echo "painted chooser tile $id: $(head -n 1 "$settings" | cut -c 3-)"
  done
  # Text too small to read on a card: the same settings painted larger.
  build/linux/bin/chooser details "$out" "${width}x$height" | while read -r id zoom; do
    paint "$out/settings/$id.txt" "$((width * zoom))x$((height * zoom))" "$id-detail"
    echo "painted chooser tile $id again, $zoom times larger"
  done
  build/linux/bin/chooser cards "$out" linux
  cmake/wine-run.sh build/windows/bin/chooser.exe cards "$out" windows
  build/linux/bin/chooser page "$out"
  echo "Wrote $out/index.html"
}

if [ "$which" = choose ]; then
  choose
  exit 0
fi

out=build/gallery
size=200x260
rm -rf "$out/tiles" && mkdir -p "$out/tiles"

# tiles.txt becomes base.txt, one NN.txt per tile, and NN.title and
# NN.caption (the tile's own settings, or the base's for a tile of none).
awk -v dir="$out/tiles" '
  function finish() {
    if (n == 0) return
    printf "%s\n", (caption == "" ? base_caption : caption) > (dir "/" id ".caption")
    close(dir "/" id ".txt"); close(dir "/" id ".caption")
  }
  { sub(/\r$/, "") }
  /^\[.*\]$/ {
    finish()
    n++; id = sprintf("%02d", n); caption = ""
    printf "%s\n", substr($0, 2, length($0) - 2) > (dir "/" id ".title"); close(dir "/" id ".title")
    printf "" > (dir "/" id ".txt")
    next
  }
  /^[ \t]*(#|$)/ { next }
  {
    gsub(/\t/, " ")
    if (n == 0) {
      print > (dir "/base.txt"); base_caption = base_caption (base_caption == "" ? "" : ", ") $0
    } else {
      print > (dir "/" id ".txt"); caption = caption (caption == "" ? "" : ", ") $0
    }
  }
  END { finish() }
' tools/gallery/tiles.txt

manifest="$out/manifest.txt"
: > "$manifest"
for settings in "$out"/tiles/[0-9][0-9].txt; do
  tile=${settings%.txt}
  arguments=(--quiet --size "$size" --settings "$out/tiles/base.txt" --settings "$settings")
  build/linux/bin/preview "${arguments[@]}" -o "$tile-linux.png"
  cmake/wine-run.sh build/windows/bin/preview.exe "${arguments[@]}" -o "$tile-windows.png"
  printf '%s\t%s\t%s\t%s\n' "$(cat "$tile.title")" "$(cat "$tile.caption")" \
    "$tile-linux.png" "$tile-windows.png" >> "$manifest"
  echo "painted $(basename "$tile"): $(cat "$tile.title")"
done
build/linux/bin/contact-sheet "$manifest" "$out/gallery.png" "$out/index.html"
echo "Wrote $out/index.html and $out/gallery.png"
[ "$which" = compare ] || choose
