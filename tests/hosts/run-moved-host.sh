#!/usr/bin/env bash
# The host, the plug-in and the stand-in copied together to a folder far
# from the build tree, and run from elsewhere: they must find each other
# through their own folder, not the build's.
#
#   run-moved-host.sh BUILD_BIN HOST_PROGRAM WORK_DIR
set -euo pipefail
bin=$1 host=$2 work=$3
rm -rf "$work" && mkdir -p "$work/moved"
cp "$bin/$host" "$bin/driverpreventioncopypatternpreview.so" "$bin/libplatform.so" "$work/moved/"
cd /
env -u LD_LIBRARY_PATH "$work/moved/$host" "$work/moved/picture.bmp"
