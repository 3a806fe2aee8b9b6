#!/usr/bin/env bash
# Sets up, builds the Linux plug-in and the preview tool, and renders a
# sample preview to build/sample.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target preview -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
build/linux/bin/preview --size 300x400 \
  --set documentsize_x=2100 --set documentsize_y=2970 \
  --set pdcc_preventioncopypattern_texttype=loginnameandprintjobname \
  --set pdcc_preventioncopypattern_size=36 --set pdcc_preventioncopypattern_angle=30 \
  --set pdcc_preventioncopypattern_repeat=repeat --set pdcc_preventioncopypattern_color=cyan \
  -o build/sample.png
echo "Wrote build/sample.png"
