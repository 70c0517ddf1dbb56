#!/usr/bin/env bash
# Fails on any clang-tidy finding (.clang-tidy) in the sources of src/, compiled as the build
# directory compiles them. Usage: check_tidy.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
command -v clang-tidy >/dev/null || { echo "clang-tidy is missing (scripts/install-deps.sh installs it)"; exit 1; }
[[ -f $build/compile_commands.json ]] || { echo "no $build/compile_commands.json"; exit 1; }
cd "$src"
out=$(find src -name '*.cpp' | sort | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null || true)
findings=$(grep -E '(warning|error): ' <<<"$out" | sort -u || true)
if [[ -n $findings ]]; then
  echo "$findings"
  exit 1
fi
echo "src/ is clean"
