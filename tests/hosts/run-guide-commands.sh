#!/usr/bin/env bash
# Runs the commands of one block of the host guide as they stand, from the
# source folder, with HOME a fresh folder of this build's own, so that
# everything the commands make lands there. A block is the ```sh block after
# the line <!-- commands: NAME --> in the guide.
#
#   run-guide-commands.sh GUIDE NAME SOURCE_DIR BUILD_DIR
set -euo pipefail
guide=$1 name=$2 source_dir=$3 build_dir=$4
commands=$(awk -v marker="<!-- commands: $name -->" '
  $0 == marker { armed = 1; next }
  armed && /^```/ { if (inside) exit; inside = 1; next }
  inside { print }
' "$guide")
[ -n "$commands" ] || { echo "the guide has no block <!-- commands: $name -->" >&2; exit 1; }
export HOME="$build_dir/guide-home/$name"
rm -rf "$HOME" && mkdir -p "$HOME"
# The guide speaks of the preset's folder; this build may lie elsewhere.
preset_dir=$(printf '%s\n' "$commands" | grep -o 'build/[a-z-]*' | head -n 1 || true)
[ -z "$preset_dir" ] || commands=${commands//$preset_dir/$build_dir}
printf '%s\n' "$commands"
cd "$source_dir"
bash -euo pipefail -c "$commands"
