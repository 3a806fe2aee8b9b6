#!/usr/bin/env bash
# Sets up, builds both ways, paints every tile of tools/gallery/tiles.txt
# with the Linux build and with the Windows build under Wine, and puts them
# side by side in build/gallery/gallery.png and build/gallery/index.html.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
jobs=$(nproc)
cmake --preset linux >/dev/null
cmake --build --preset linux --target preview contact-sheet -j"$jobs"
cmake --preset windows >/dev/null
cmake --build --preset windows --target preview -j"$jobs"

out=build/gallery
size=200x260
rm -rf "$out" && mkdir -p "$out/tiles"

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

export WINE_RUN_PREFIX="$PWD/build/windows/wineprefix"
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
