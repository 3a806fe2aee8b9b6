#!/usr/bin/env bash
# The installed package as a host's build finds it, from a fresh folder far
# from the source: pkg-config and find_package(... 1.0) give version 1.0
# and paths that exist and are written plainly (no "..", "." or "//", which
# would land as they are in a host's flags and RUNPATH); a version the
# package is not is refused.
#
#   check-installed-package.sh BUILD_DIR [TOOLCHAIN_FILE]
set -euo pipefail
build=$1 toolchain=${2:-}
name=driverpreventioncopypatternpreview
work=$build/installed-package
rm -rf "$work" && mkdir -p "$work/fresh"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cd "$work/fresh"
fail() { echo "$*" >&2; exit 1; }
plain_path() {
  case $1 in
    *//* | */./* | */../* | */. | */.. | [!/]*) fail "$2 gives a path not written plainly: $1" ;;
  esac
  [ -e "$1" ] || fail "$2 gives a path that does not exist: $1"
}

export PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig
version=$(pkg-config --modversion "$name") || fail "pkg-config does not find $name"
[ "$version" = 1.0 ] || fail "pkg-config gives version $version"
pkg-config --exists "$name >= 1.0" || fail "pkg-config refuses $name >= 1.0"
for flag in $(pkg-config --cflags --libs "$name"); do
  case $flag in
    -I* | -L*) plain_path "${flag:2}" pkg-config ;;
    -Wl,-rpath,*) plain_path "${flag#-Wl,-rpath,}" pkg-config ;;
  esac
done
plain_path "$(pkg-config --variable=plugin "$name")" "pkg-config --variable=plugin"
plain_path "$(pkg-config --variable=includedir "$name")/$name.h" "pkg-config --variable=includedir"

cat >CMakeLists.txt <<'END'
cmake_minimum_required(VERSION 3.16)
project(findcheck C)
find_package(driverpreventioncopypatternpreview ${wanted} REQUIRED)
get_target_property(include driverpreventioncopypatternpreview::host INTERFACE_INCLUDE_DIRECTORIES)
file(WRITE ${CMAKE_BINARY_DIR}/found.txt
  "${driverpreventioncopypatternpreview_PLUGIN}\n${include}\n${include}/driverpreventioncopypatternpreview.h\n")
END
configure() {
  rm -rf build
  cmake -S . -B build -Dwanted="$1" -DCMAKE_PREFIX_PATH="$work/prefix" ${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} \
    >cmake.log 2>&1
}
configure 1.0 || { cat cmake.log >&2; fail "find_package($name 1.0) failed"; }
while read -r path; do plain_path "$path" find_package; done <build/found.txt
if configure 2.0; then fail "find_package($name 2.0) took version 1.0"; fi
grep -q 'version: 1.0' cmake.log || { cat cmake.log >&2; fail "find_package($name 2.0) failed for another reason"; }
echo "pkg-config and find_package($name 1.0) find $work/prefix"
