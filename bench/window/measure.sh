#!/usr/bin/env bash
# Measures the game's window against a bare Qt window (bench/window/bare_window.cpp), side by
# side on one virtual X server:
#   start-up  wall time, CPU time and peak memory from the program's start to its first painted
#             frame (the title), under /usr/bin/time; medians of RUNS alternating runs
#   memory    resident memory (VmRSS) and its peak (VmHWM) of both, side by side, once they have
#             stood 30 s at the title (the game has set its music up by then); medians of three
#             rounds
#   idle      CPU used over SECONDS at the title and in exploration after a new game, each
#             beside a bare window that runs over the same seconds; three rounds each, and the
#             median of their ratios (one round varies with the machine's load)
# Prints each figure for both programs and the game's ratio to the bare window. Start-up and
# memory also give a second floor, the bare window in Japanese (--japanese: its label and button
# in the game's face), and the game's ratio to it: what the game costs beyond drawing Japanese.
#
# Usage: bench/window/measure.sh [--server pulseaudio|pipewire] [BUILD_DIR] [RUNS] [SECONDS]
#        (default: no sound server, build 11 25)
# --server runs both beside a private sound server of that kind (bench/sound_server.sh), as on
# a desktop: the game then finds a server it could play through.
# Needs Xvfb and /usr/bin/time (scripts/install-deps.sh installs both). Nothing of the player's
# is touched: the saves and settings live in a temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
server=
if [ "${1:-}" = --server ]; then server=$2; shift 2; fi

build=$(realpath "${1:-build}")
runs=${2:-11}
seconds=${3:-25}
holon="$build/game/holon"
bare="$build/bench/window/holon_bare_window"
for f in "$holon" "$bare" /usr/bin/time; do
  [ -x "$f" ] || { echo "measure.sh: $f is missing (build the project first)" >&2; exit 1; }
done

. "$root/bench/session.sh"
start_display
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
if [ -n "$server" ]; then
  start_sound_server "$server" "$work/server"
  echo "beside a private $server server ($PULSE_SERVER)"
else
  export PULSE_SERVER="unix:$work/no-sound-server"  # none: the game is told so at once
fi
mkdir -p "$work/save" "$work/config/holon"
# The game at ×1, the bare window's size (on a large screen it would open at ×2).
printf 'scale=1\n' >"$work/config/holon/settings.conf"
game=(--data-dir "$build/game" --save-dir "$work/save")

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# --- start-up -------------------------------------------------------------------------------
# Wall seconds (to the microsecond: /usr/bin/time gives hundredths), then /usr/bin/time's user
# and system seconds and peak resident KiB.
timed() {
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f '%U %S %M' -o "$work/t" "$@" >/dev/null 2>&1 || true
  t1=$(date +%s%N)
  echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", (b - a) / 1e9 }') $(cat "$work/t")"
}
: >"$work/bare.start"
: >"$work/bare_ja.start"
: >"$work/holon.start"
"$bare" --first-frame >/dev/null 2>&1 || true  # warm the caches once for each
"$bare" --first-frame --japanese >/dev/null 2>&1 || true
HOLON_FIRST_FRAME_EXIT=1 "$holon" "${game[@]}" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
  timed "$bare" --first-frame >>"$work/bare.start"
  timed "$bare" --first-frame --japanese >>"$work/bare_ja.start"
  timed env HOLON_FIRST_FRAME_EXIT=1 "$holon" "${game[@]}" >>"$work/holon.start"
done
echo "start-up to the first frame (median of $runs alternating runs)"
printf '  %-12s %10s %10s %10s\n' "" "wall s" "CPU s" "peak MiB"
for who in bare bare_ja holon; do
  wall=$(awk '{ print $1 }' "$work/$who.start" | median)
  cpu=$(awk '{ print $2 + $3 }' "$work/$who.start" | median)
  mem=$(awk '{ printf "%.1f\n", $4 / 1024 }' "$work/$who.start" | median)
  printf '  %-12s %10s %10s %10s\n' "$who" "$wall" "$cpu" "$mem"
  eval "${who}_wall=$wall ${who}_cpu=$cpu ${who}_mem=$mem"
done
printf '  %-12s %10s %10s %10s\n' "ratio" "$(ratio "$holon_wall" "$bare_wall")" \
  "$(ratio "$holon_cpu" "$bare_cpu")" "$(ratio "$holon_mem" "$bare_mem")"
printf '  %-12s %10s %10s %10s\n' "ratio to ja" "$(ratio "$holon_wall" "$bare_ja_wall")" \
  "$(ratio "$holon_cpu" "$bare_ja_cpu")" "$(ratio "$holon_mem" "$bare_ja_mem")"

# --- memory after 30 s ----------------------------------------------------------------------

settle=30
kib() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status" 2>/dev/null || true; }
: >"$work/memory"
for _ in 1 2 3; do
  "$holon" "${game[@]}" >/dev/null 2>&1 &
  hp=$!
  "$bare" >/dev/null 2>&1 &
  bp=$!
  "$bare" --japanese >/dev/null 2>&1 &
  jp=$!
  sleep "$settle"
  echo "$(kib $hp VmRSS) $(kib $hp VmHWM) $(kib $bp VmRSS) $(kib $bp VmHWM) $(kib $jp VmRSS) $(kib $jp VmHWM)" \
    >>"$work/memory"
  kill $hp $bp $jp 2>/dev/null || true
  wait $hp $bp $jp 2>/dev/null || true
done
echo "memory at the title after $settle s (median of 3 rounds, side by side)"
printf '  %-12s %10s %10s\n' "" "VmRSS MiB" "VmHWM MiB"
for col in 1 3 5; do
  who=$(case $col in 1) echo holon ;; 3) echo bare ;; 5) echo bare_ja ;; esac)
  rss=$(awk -v c=$col '{ printf "%.1f\n", $c / 1024 }' "$work/memory" | median)
  hwm=$(awk -v c=$((col + 1)) '{ printf "%.1f\n", $c / 1024 }' "$work/memory" | median)
  printf '  %-12s %10s %10s\n' "$who" "$rss" "$hwm"
  eval "${who}_rss=$rss ${who}_hwm=$hwm"
done
printf '  %-12s %10s %10s\n' "ratio" "$(ratio "$holon_rss" "$bare_rss")" "$(ratio "$holon_hwm" "$bare_hwm")"
printf '  %-12s %10s %10s\n' "ratio to ja" "$(ratio "$holon_rss" "$bare_ja_rss")" "$(ratio "$holon_hwm" "$bare_ja_hwm")"

# --- idle -----------------------------------------------------------------------------------

# idle NAME SETTLE CLICKS: the game with CLICKS made (by the screenshot aid, which answers
# every question Yes), and a bare window beside it; both measured over the same SECONDS once
# SETTLE seconds have passed.
idle() {
  local name=$1 settle=$2 clicks=$3
  rm -rf "$work/save" && mkdir -p "$work/save"
  HOLON_SCREENSHOT=-:300 HOLON_SCREENSHOT_CLICKS="$clicks" "$holon" "${game[@]}" >/dev/null 2>&1 &
  local hp=$!
  "$bare" >/dev/null 2>&1 &
  local bp=$!
  sleep "$settle"
  local h0 b0 h1 b1
  h0=$(cpu_ns $hp) b0=$(cpu_ns $bp)
  sleep "$seconds"
  h1=$(cpu_ns $hp) b1=$(cpu_ns $bp)
  kill $hp $bp 2>/dev/null || true
  wait $hp $bp 2>/dev/null || true
  local hpct bpct
  hpct=$(awk -v a="$h0" -v b="$h1" -v s="$seconds" 'BEGIN { printf "%.2f", (b - a) / 1e7 / s }')
  bpct=$(awk -v a="$b0" -v b="$b1" -v s="$seconds" 'BEGIN { printf "%.2f", (b - a) / 1e7 / s }')
  printf '  %-12s %9s%% %9s%% %10s\n' "$name" "$hpct" "$bpct" "$(ratio "$hpct" "$bpct")"
  ratio "$hpct" "$bpct" >>"$work/$name.ratios"
  echo >>"$work/$name.ratios"
}
echo "idle CPU over $seconds s, % of one core, side by side"
printf '  %-12s %10s %10s %10s\n' "" "holon" "bare" "ratio"
for _ in 1 2 3; do
  idle title 3 ""
  idle exploration 5 "Button40,name_box2=ミナ,Button1"
done
for name in title exploration; do
  printf '  median ratio, %s: %s\n' "$name" "$(median <"$work/$name.ratios")"
done
