#!/usr/bin/env bash
# Installs what is missing, builds holon and runs every test twice: in a normal build
# (warnings are errors) and under AddressSanitizer + UndefinedBehaviorSanitizer; builds the
# Debian package of the normal build and checks it with lintian; runs the music player's tests
# under ThreadSanitizer (the player and its tests only); then builds the fuzz targets with clang
# and runs each for a short fixed number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build (warnings are errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLON_WERROR=ON
cmake --build build -j "$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Debian package"
rm -f build/holon_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log; exit 1; }
deb=$(ls build/holon_*.deb)
echo "$deb"
# Any error fails; warnings and notes are printed.
lintian --fail-on error --tag-display-limit 0 --display-info "$deb"

echo "== build with AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOLON_WERROR=ON -DHOLON_SANITIZE=ON
cmake --build build-asan -j "$jobs"
echo "== tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== build the music player and its tests with ThreadSanitizer (cmake/tsan.cmake)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLON_WERROR=ON -DHOLON_TSAN=ON
cmake --build build-tsan -j "$jobs"
echo "== the music player's tests under ThreadSanitizer"
# The tests carry TSAN_OPTIONS: tests/qt/tsan.supp, halt_on_error=1; any report fails its test.
ctest --test-dir build-tsan --output-on-failure -j "$jobs"

echo "== build the fuzz targets (clang, libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLON_WERROR=ON -DHOLON_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "$jobs"
echo "== a short run of each fuzz target"
bash fuzz/run.sh --build build-fuzz --check
echo "== all tests passed"
