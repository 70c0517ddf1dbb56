#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (cmake -DHOLON_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++).
#
#   fuzz/run.sh [--build DIR] --check [TARGET...]
#       A short fixed run of each target (2000 inputs, fixed seed) over its seed inputs and the
#       inputs kept in fuzz/corpus/TARGET only, as the test command does; fails on the first
#       finding.
#   fuzz/run.sh [--build DIR] [--time SECONDS | --runs N] [TARGET...]
#       A long run of each target in turn (default: one hour each), growing its corpus in
#       DIR/fuzz/corpus/TARGET.
#   fuzz/run.sh [--build DIR] --keep [TARGET...]
#       Replaces fuzz/corpus/TARGET (committed) with the fewest inputs of the long runs' corpus,
#       the seeds and the inputs kept before that reach every edge those reach.
#
# TARGET is one of: line_list master_data save town story picture (default: all of them).
# Findings (crash-*, leak-*, timeout-*, oom-* inputs) go to DIR/fuzz/crashes/TARGET/, the log of a
# long run to DIR/fuzz/logs/TARGET.log. A finding is replayed with: DIR/fuzz/fuzz_TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(line_list master_data save town story picture)
build=build-fuzz
mode=long
time=3600
runs=
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --check) mode=check; shift ;;
    --keep) mode=keep; shift ;;
    --time) time=$2; runs=; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

dir=$build/fuzz
if [ ! -d "$dir/seeds" ]; then
  echo "run.sh: no fuzz build in $build (configure with -DHOLON_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ and build)" >&2
  exit 2
fi

# Freed memory is reused soon (a small quarantine keeps the runs fast); any sanitizer report stops.
export ASAN_OPTIONS=quarantine_size_mb=16:max_malloc_fill_size=0:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A picture or file that makes one run take seconds or hundreds of megabytes is a finding too.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256)
# The game notes failed loads on standard error; the sanitizers and libFuzzer report elsewhere.
quiet=(-close_fd_mask=2)

for t in "${targets[@]}"; do
  bin=$dir/fuzz_$t
  [ -x "$bin" ] || { echo "run.sh: no target $t ($bin)" >&2; exit 2; }
  mkdir -p "$dir/crashes/$t"
  extra=()
  # Pictures of the game are up to a few hundred kilobytes; longer inputs only slow the decoder.
  [ "$t" = picture ] && extra=(-max_len=200000)
  # The inputs kept from earlier campaigns (fuzz/corpus/TARGET, a few dozen reaching every edge
  # those reached): read as seeds, never written.
  kept=()
  [ -d "fuzz/corpus/$t" ] && kept=("fuzz/corpus/$t")
  if [ "$mode" = keep ]; then
    # Edges only (no hit counts): a few dozen inputs instead of hundreds.
    fresh=$dir/keep/$t
    rm -rf "$fresh"
    mkdir -p "$fresh"
    inputs=("$dir/seeds/$t" "${kept[@]}")
    [ -d "$dir/corpus/$t" ] && inputs+=("$dir/corpus/$t")
    "$bin" -merge=1 -use_counters=0 "${limits[@]}" "${quiet[@]}" "${extra[@]}" "$fresh" "${inputs[@]}" \
      >"$dir/keep-$t.log" 2>&1 || { tail -n 20 "$dir/keep-$t.log"; exit 1; }
    rm -rf "fuzz/corpus/$t"
    mkdir -p fuzz/corpus
    mv "$fresh" "fuzz/corpus/$t"
    echo "fuzz $t: $(find "fuzz/corpus/$t" -type f | wc -l) inputs kept in fuzz/corpus/$t"
  elif [ "$mode" = check ]; then
    work=$dir/check-corpus/$t
    rm -rf "$work"
    mkdir -p "$work"
    start=$(date +%s%N)
    if ! "$bin" -runs=${runs:-2000} -seed=1 "${limits[@]}" "${quiet[@]}" "${extra[@]}" \
        -artifact_prefix="$dir/crashes/$t/" "$work" "$dir/seeds/$t" "${kept[@]}" >"$dir/check-$t.log" 2>&1; then
      tail -n 60 "$dir/check-$t.log"
      echo "run.sh: fuzz target $t found a fault; the input is in $dir/crashes/$t/" >&2
      exit 1
    fi
    ms=$((($(date +%s%N) - start) / 1000000))
    # The rate over the whole run, the target's start included.
    echo "fuzz $t: $(grep -o 'DONE .*' "$dir/check-$t.log" | head -1) (${ms} ms, $((${runs:-2000} * 1000 / (ms > 0 ? ms : 1))) inputs/s)"
    rm -rf "$work"
  else
    mkdir -p "$dir/corpus/$t" "$dir/logs"
    stop=(-max_total_time="$time")
    [ -n "$runs" ] && stop=(-runs="$runs")
    echo "fuzz $t: log in $dir/logs/$t.log"
    "$bin" "${stop[@]}" "${limits[@]}" "${quiet[@]}" "${extra[@]}" -print_final_stats=1 \
      -artifact_prefix="$dir/crashes/$t/" "$dir/corpus/$t" "$dir/seeds/$t" "${kept[@]}" >"$dir/logs/$t.log" 2>&1 || {
      status=$?
      if [ $status -eq 72 ]; then  # libFuzzer's exit on SIGINT or SIGTERM
        grep -E 'stat::number_of_executed_units' "$dir/logs/$t.log" | tail -1
        echo "run.sh: fuzz target $t was interrupted" >&2
        exit 1
      fi
      tail -n 60 "$dir/logs/$t.log"
      echo "run.sh: fuzz target $t found a fault; the input is in $dir/crashes/$t/" >&2
      exit 1
    }
    grep -E 'DONE|stat::number_of_executed_units' "$dir/logs/$t.log" | tail -2
  fi
done
