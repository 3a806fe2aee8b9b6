#!/bin/sh
# Compiles the user locales the tests run under (a comma locale and a
# Japanese one) into a folder of the build's own, for LOCPATH: the process
# locale of the stand-in and of Wine alike comes from glibc.
set -e
dir=${1:?usage: make-locales.sh DIR}
mkdir -p "$dir"
for locale in de_DE ja_JP; do
  [ -d "$dir/$locale.UTF-8" ] || localedef -i "$locale" -f UTF-8 "$dir/$locale.UTF-8" 2>/dev/null || \
    [ -d "$dir/$locale.UTF-8" ]
done
