#!/bin/sh
# install_to_prefix.sh CMAKE BUILD_DIR PREFIX: installs the build into a fresh PREFIX.
set -eu
cmake=$1 build=$2 prefix=$3
rm -rf "$prefix"
if ! out=$("$cmake" --install "$build" --prefix "$prefix" 2>&1); then
  printf '%s\n' "$out" >&2
  echo "install_to_prefix: cmake --install failed (is the build complete?)" >&2
  exit 1
fi
