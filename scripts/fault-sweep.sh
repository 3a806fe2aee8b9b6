#!/usr/bin/env bash
# The full fault sweep under Wine: every look's create, first paint, repaint
# and release, a fault at each GDI, USER and allocator call, once and twice,
# and 10,000 paints faulting in the final copy. CI runs a part of it (two
# looks, 500 such paints) with the rest of the hostile tests. Needs a built
# windows preset; prints the sweep's table.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$PWD/build/windows/bin
cd "$bin"
WINE_RUN_PREFIX=$bin/../wineprefix PLUGIN_PATH=driverpreventioncopypatternpreview.dll \
  FAULT_SWEEP_LOOKS=all HOSTILE_FINAL_COPY_FAULTS=10000 \
  "$bin/../../../cmake/wine-run.sh" hostile_tests.exe --gtest_filter='FaultSweep.*:FinalCopyFault.*'
