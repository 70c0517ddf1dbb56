#!/usr/bin/env bash
# The long-run command: holon-soak plays random commands (ten million by default) under
# AddressSanitizer + UndefinedBehaviorSanitizer, in sittings that each end by closing the window
# (the save) and continue that save, on a private copy of the game folder. Any error box,
# "unknown" line, missing save, clamped value out of range, hang, leak or undefined behaviour
# fails it; the report names the seed and the command to replay.
#   scripts/long-run.sh [--commands N] [--sittings S] [--seed N]
# HOLON_JOBS: the build's parallel jobs (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/long-run.sh [--commands N] [--sittings S] [--seed N]" >&2
  exit 2
}
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --commands | --sittings | --seed)
      [ $# -ge 2 ] || usage
      args+=("$1" "$2")
      shift 2
      ;;
    *) usage ;;
  esac
done

bash scripts/install-deps.sh
# Optimised, so that millions of commands take minutes rather than hours; the tests' Debug
# sanitizer build is build-asan.
cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLON_SANITIZE=ON -DBUILD_TESTING=OFF >/dev/null
# The tool and the game folder it plays (dat/ with the music, cg/).
cmake --build build-soak -j "${HOLON_JOBS:-$(nproc)}" --target holon-soak holon_content holon_art holon_music
soak=build-soak/tools/soak/holon-soak
# The option must really reach this build type: in the compile lines and in the program, whose
# loads and stores call AddressSanitizer and whose checks call UndefinedBehaviorSanitizer.
symbols=$(nm "$soak")
if ! grep -q -- '-fsanitize=address,undefined' build-soak/compile_commands.json ||
  ! grep -q __asan_report_load <<<"$symbols" || ! grep -q __ubsan_handle_ <<<"$symbols"; then
  echo "long-run: $soak is not built with the sanitizers" >&2
  exit 1
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
export QT_QPA_PLATFORM=offscreen
# The tool copies dat/ and cg/ to a folder of its own (on /dev/shm), so the build's folder and
# any save in it are never written.
exec "$soak" --game build-soak/game "${args[@]}"
