#!/usr/bin/env bash
# The game's music through a real sound server, recorded from a null sink's monitor:
#   for each piece: silent frames while it plays (underruns), its loudness and its tempo
#   against a render of the same file (holon-music-render), the game's CPU and resident memory
#   while it plays, and the same for the fluidsynth command line with the game's settings;
#   the game without music (the same story page, no piece) for its memory;
#   the time from the page to the output opening (HOLON_MUSIC_DEBUG).
# The game opens chapter 0's story and turns to its page of music (the story button the test
# aid can click), with the piece replaced by each PIECE in turn.
#
# Usage: bench/music/measure.sh [--server pulseaudio|pipewire] [BUILD_DIR] [SECONDS] [PIECE...]
#        (default: pulseaudio, build, 25, sosek05a)
# Needs Xvfb, the sound server's packages, parecord, /usr/bin/time (scripts/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
server=pulseaudio
if [ "${1:-}" = --server ]; then server=$2; shift 2; fi
build=$(realpath "${1:-build}")
seconds=${2:-25}
shift $(( $# > 2 ? 2 : $# ))
pieces=("$@")
[ ${#pieces[@]} -gt 0 ] || pieces=(sosek05a)
holon="$build/game/holon" render="$build/tools/music/holon-music-render" check="$build/tools/soundcheck/holon-soundcheck"
for f in "$holon" "$render" "$check"; do
  [ -x "$f" ] || { echo "measure.sh: $f is missing (build the project first)" >&2; exit 1; }
done
. "$root/bench/session.sh"
start_display
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/config/holon" && printf 'scale=1\n' >"$work/config/holon/settings.conf"
start_sound_server "$server" "$work/server"
soundfont=$(readlink -f /usr/share/sounds/sf2/default-GM.sf2 2>/dev/null || echo /usr/share/sounds/sf2/FluidR3_GM.sf2)

rss_mib() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' /proc/"$1"/status 2>/dev/null; }

# measure_over PID SECONDS -> "CPU% RSS_MiB" over the last SECONDS
measure_over() {
  local p=$1 s=$2 c0 c1
  c0=$(cpu_ns "$p"); sleep "$s"; c1=$(cpu_ns "$p")
  echo "$(awk -v a="$c0" -v b="$c1" -v s="$s" 'BEGIN { printf "%.2f", (b - a) / 1e7 / s }') $(rss_mib "$p")"
}

# A game folder whose chapter-0 page of music plays $1 (none: no music).
folder() {
  local piece=$1 dir="$work/game-$1"
  rm -rf "$dir" && mkdir -p "$dir/dat" "$dir/save"
  ln -s "$build/game/cg" "$dir/cg"
  for f in "$build"/game/dat/*; do ln -s "$f" "$dir/dat/"; done
  rm -f "$dir/dat/sosek05a.mid"
  if [ "$piece" != none ]; then ln -s "$build/game/dat/$piece.mid" "$dir/dat/sosek05a.mid"; else
    cp "$build/game/dat/sosek05a.mid" "$dir/dat/sosek05a.mid"; fi
  echo "$dir"
}

run_game() {  # DIR CLICKS -> the game running, its pid in $game_pid
  HOLON_MUSIC_DEBUG=1 HOLON_SCREENSHOT=-:${DELAY_MS:-800} HOLON_SCREENSHOT_CLICKS="$2" \
    "$holon" --data-dir "$1" --save-dir "$1/save" >"$work/game.out" 2>&1 &
  game_pid=$!
}

echo "server: $(pactl info | sed -n 's/^Server Name: //p'); soundfont: $soundfont"
dir=$(folder none)
run_game "$dir" "Button41"
sleep 6
read -r cpu_none rss_none < <(measure_over "$game_pid" 10)
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
echo "the game on a story page without music: CPU ${cpu_none} %, resident ${rss_none} MiB"
printf '%-10s %9s %7s %9s %9s %8s %8s %9s %9s %8s\n' piece silent% gaps/s rec_dBFS ren_dBFS tempo \
  CPU% RSS_MiB fs_CPU% fs_RSS
for piece in "${pieces[@]}"; do
  dir=$(folder "$piece")
  "$render" "$build/game/dat/$piece.mid" "$work/render.wav" >/dev/null
  parecord -d holon_sink.monitor --file-format=wav --rate=44100 --channels=2 "$work/rec.wav" &
  rec_pid=$!
  run_game "$dir" "Button41,story.ok_b"
  sleep $(( seconds / 2 ))
  read -r cpu rss < <(measure_over "$game_pid" $(( seconds / 2 )))
  sleep 3
  if ! kill "$game_pid" 2>/dev/null; then
    wait "$game_pid" 2>/dev/null && rc=0 || rc=$?
    echo "$piece: the game ended by itself (exit $rc); its last lines:"; tail -5 "$work/game.out"
  fi
  wait "$game_pid" 2>/dev/null || true
  kill -INT "$rec_pid"; wait "$rec_pid" 2>/dev/null || true
  [ -n "${KEEP_LOGS:-}" ] && mkdir -p "$KEEP_LOGS" && cp "$work/game.out" "$KEEP_LOGS/$piece.log" && cp "$work/rec.wav" "$KEEP_LOGS/$piece.wav"
  out=$("$check" "$work/rec.wav" "$work/render.wav" 60)
  opened=$(sed -n 's/.*music output opened in \([0-9.]*\) ms, soundfont ready \([0-9.]*\) ms later (\([0-9.]*\) ms after the piece).*/\1 \2 \3/p' "$work/game.out" | head -1)
  # The command line with the same settings, for its CPU and memory.
  fluidsynth -q -n -i -a pulseaudio -g 0.5 -o audio.period-size=2048 -o audio.periods=2 \
    -o synth.dynamic-sample-loading=1 "$soundfont" "$build/game/dat/$piece.mid" >/dev/null 2>&1 &
  fs_pid=$!
  sleep 3
  read -r fs_cpu fs_rss < <(measure_over "$fs_pid" $(( seconds / 2 - 3 )))
  kill "$fs_pid"; wait "$fs_pid" 2>/dev/null || true
  silent=$(sed -n 's/.*silent \([0-9.]*\) %.*/\1/p' <<<"$out")
  gaps=$(sed -n 's/.*gaps (\([0-9.]*\) a second).*/\1/p' <<<"$out")
  rec_db=$(sed -n 's/^recording:.*; \(-*[0-9.]*\) dBFS RMS/\1/p' <<<"$out")
  ren_db=$(sed -n 's/^render: .*; \(-*[0-9.]*\) dBFS RMS over.*/\1/p' <<<"$out")
  tempo=$(sed -n 's/.*takes \([0-9.]*\) times.*over \([0-9]*\) s/\1 (\2 s)/p' <<<"$out")
  printf '%-10s %9s %7s %9s %9s %8s %8s %9s %9s %8s\n' "$piece" "$silent" "$gaps" "$rec_db" "$ren_db" \
    "${tempo%% *}" "$cpu" "$rss" "$fs_cpu" "$fs_rss"
  if [ -n "$opened" ]; then
    read -r open_ms font_ms after_ms <<<"$opened"
    echo "           output opened in $open_ms ms, the soundfont ready $font_ms ms later, $after_ms ms after the page asked"
  fi
done

# While the game plays: the page of music, the story closed, a new game, then walks and flicks (battles with
# their messages, pauses and flashes) while the first piece plays on.
clicks="Button41,story.ok_b,story.close,Button40,name_box2=ミナ,Button1"
for _ in $(seq 40); do clicks+=",walk_b,BitBtn4,BitBtn4"; done
dir=$(folder sosek05a)
"$render" "$build/game/dat/sosek05a.mid" "$work/render.wav" >/dev/null
parecord -d holon_sink.monitor --file-format=wav --rate=44100 --channels=2 "$work/rec.wav" &
rec_pid=$!
run_game "$dir" "$clicks"
sleep "$seconds"
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
kill -INT "$rec_pid"; wait "$rec_pid" 2>/dev/null || true
[ -n "${KEEP_LOG:-}" ] && cp "$work/game.out" "$KEEP_LOG"
walks=$(grep -c '^\[click\] walk_b' "$work/game.out" || true)
echo "while playing ($walks walks asked for in ${seconds} s, with battles):"
"$check" "$work/rec.wav" "$work/render.wav" 60 | sed 's/^/  /'
