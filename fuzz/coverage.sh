#!/usr/bin/env bash
# What the fuzz targets' corpora reach in the game's source: builds the targets with source
# coverage (clang, -DHOLON_FUZZ_COVERAGE=ON, no sanitizers) in COV_DIR, replays each target's
# corpus and seed inputs once, and prints llvm-cov's line and branch coverage of the files each
# target is meant to reach, then of all of src/.
#
#   fuzz/coverage.sh [--build DIR] [--cov-build COV_DIR] [TARGET...]
#
# DIR is the fuzz build whose corpora are replayed (default build-fuzz: DIR/fuzz/corpus/TARGET
# and DIR/fuzz/seeds/TARGET, with the inputs kept in fuzz/corpus/TARGET); COV_DIR defaults to build-fuzzcov. The merged profile of each target
# is left in COV_DIR/fuzz/coverage/TARGET.profdata, for `llvm-cov show` of any file.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(line_list master_data save town story picture)
build=build-fuzz
cov=build-fuzzcov
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --cov-build) cov=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "coverage.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

# The llvm tools of the clang that builds.
version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)
profdata=$(command -v "llvm-profdata-$version" || command -v llvm-profdata)
llvmcov=$(command -v "llvm-cov-$version" || command -v llvm-cov)

mkdir -p "$cov"
cmake -S . -B "$cov" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLON_FUZZ=ON -DHOLON_FUZZ_COVERAGE=ON \
  -DCMAKE_CXX_COMPILER=clang++ >"$cov/configure.log" 2>&1 || { cat "$cov/configure.log"; exit 1; }
cmake --build "$cov" -j "$(nproc)" >"$cov/build.log" 2>&1 || { tail -n 40 "$cov/build.log"; exit 1; }

# The files each target is meant to reach (the rest of src/ is reported as a whole).
files_of() {
  case $1 in
    line_list) echo src/form/line_list.cpp ;;
    master_data) echo src/data/master_data.cpp src/data/value_ranges.h src/lists/detail.cpp src/lists/list.cpp ;;
    save) echo src/data/save_data.cpp src/data/save_set.cpp src/core/status.cpp src/core/score.cpp ;;
    town) echo src/lists/town_files.cpp src/lists/list.cpp src/town/*.cpp ;;
    story) echo src/story/story.cpp ;;
    picture) echo src/form/canvas.cpp src/core/pictures.cpp ;;
  esac
}

out=$cov/fuzz/coverage
mkdir -p "$out"
for t in "${targets[@]}"; do
  bin=$cov/fuzz/fuzz_$t
  inputs=()
  for d in "$build/fuzz/corpus/$t" "$build/fuzz/seeds/$t" "fuzz/corpus/$t"; do [ -d "$d" ] && inputs+=("$d"); done
  [ ${#inputs[@]} -gt 0 ] || { echo "coverage.sh: no corpus or seeds for $t in $build" >&2; exit 2; }
  rm -f "$out/$t".*.profraw
  extra=()
  [ "$t" = picture ] && extra=(-max_len=200000)
  # -runs=0: every input of the folders once, nothing new.
  LLVM_PROFILE_FILE="$out/$t.%p.profraw" "$bin" -runs=0 "${extra[@]}" -close_fd_mask=2 "${inputs[@]}" \
    >"$out/$t.log" 2>&1 || { tail -n 20 "$out/$t.log"; exit 1; }
  "$profdata" merge -sparse "$out/$t".*.profraw -o "$out/$t.profdata"
  rm -f "$out/$t".*.profraw
  count=0
  for d in "${inputs[@]}"; do count=$((count + $(find "$d" -type f | wc -l))); done
  echo "== $t: $count inputs"
  # Each file's lines and branches covered (llvm-cov's columns 8-13), then all of src/ the target links.
  # shellcheck disable=SC2046
  "$llvmcov" report "$bin" -instr-profile="$out/$t.profdata" $(files_of "$t") |
    awk '$1 != "Filename" && $1 !~ /^-/ && NF >= 13 { printf "  %-28s lines %7s of %5s   branches %7s of %5s\n", $1, $10, $8, $13, $11 }'
  "$llvmcov" report "$bin" -instr-profile="$out/$t.profdata" src |
    awk '$1 == "TOTAL" { printf "  %-28s lines %7s of %5s   branches %7s of %5s\n", "all of src/ linked", $10, $8, $13, $11 }'
done
