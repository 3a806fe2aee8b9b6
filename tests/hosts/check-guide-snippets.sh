#!/usr/bin/env bash
# Every C snippet of the host guide must stand, line for line, in the
# example host, which the build compiles with warnings as errors: so the
# guide's code compiles as it is shown.
#
#   check-guide-snippets.sh GUIDE EXAMPLE
set -euo pipefail
guide=$1 example=$2
source=$(cat "$example")
blocks=$(mktemp -d)
trap 'rm -rf "$blocks"' EXIT
awk -v dir="$blocks" '
  /^```c$/ { n++; inside = 1; next }
  inside && /^```/ { inside = 0; close(file); next }
  inside { file = dir "/" n; print > file }
' "$guide"
count=0 missing=0
for block in "$blocks"/*; do
  [ -e "$block" ] || break
  count=$((count + 1))
  text=$(cat "$block")
  if [[ $source != *"$text"* ]]; then
    echo "this snippet of $guide is not in $example:" >&2
    cat "$block" >&2
    missing=$((missing + 1))
  fi
done
[ "$count" -gt 0 ] || { echo "$guide shows no C snippet" >&2; exit 1; }
echo "$count C snippets of the guide found in the example, $missing not"
[ "$missing" -eq 0 ]
