#!/usr/bin/env bash
# The host, the plug-in and the stand-in copied together to a folder far
# from the build tree, and run from elsewhere: each must find the others in
# its own folder, not in the build's, which is still there.
#
#   run-moved-host.sh BUILD_BIN HOST_PROGRAM WORK_DIR
set -euo pipefail
bin=$1 host=$2 work=$3
moved="$work/moved"
rm -rf "$work" && mkdir -p "$moved"
cp "$bin/$host" "$bin/driverpreventioncopypatternpreview.so" "$bin/libplatform.so" "$moved/"
for program in "$host" driverpreventioncopypatternpreview.so; do
  found=$(env -u LD_LIBRARY_PATH ldd "$moved/$program" | awk '$1 == "libplatform.so" { print $3 }')
  if [ "$found" != "$moved/libplatform.so" ]; then
    echo "moved $program finds libplatform.so at \"$found\", not beside it" >&2
    exit 1
  fi
done
cd /
env -u LD_LIBRARY_PATH "$moved/$host" "$moved/picture.bmp"

# The plug-in beside the program and the stand-in elsewhere, on the library
# path: the loader looks beside the program first, as Windows does.
apart="$work/apart"
mkdir -p "$apart/program" "$apart/lib"
cp "$bin/$host" "$bin/driverpreventioncopypatternpreview.so" "$apart/program/"
cp "$bin/libplatform.so" "$apart/lib/"
LD_LIBRARY_PATH="$apart/lib" "$apart/program/$host"
