#!/usr/bin/env bash
# Installs the Debian packages both builds and their tests need; does nothing
# when they are all there already.
set -euo pipefail

packages=(
  cmake make pkg-config g++ clang lld llvm libclang-rt-14-dev locales
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  wine wine64 xvfb
  libfreetype-dev libfontconfig-dev fontconfig
  fonts-liberation fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core fonts-dejavu-extra
  libboost-dev libstb-dev googletest libbenchmark-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
