#!/usr/bin/env bash
# Screenshot of the real game window under a virtual X server.
#
#   scripts/screenshot.sh GAME_DIR OUT.png [STEPS]
#
# GAME_DIR is a game folder (dat/ and cg/, e.g. one written by holon-testdata --out DIR or the
# build's game folder). The program is run from a temporary folder whose dat/ and cg/ point into
# GAME_DIR; it never closes through the game, so nothing is saved.
# STEPS is a comma-separated list done one by one before the picture is taken:
#   NAME        click the main window's control NAME (Button40 = NEW GAME, Button1 = START TO
#               WONDER, Button9 = COUNTINUE, walk_b = 歩く, ...)
#   NAME=TEXT   type TEXT into the edit field NAME (name_box, name_box2)
#   list=N      click row N of the list panel
#   story.NAME  click the story window's control NAME (story.ok_b = NEXT); story.close closes it
# The picture is of the main window, or of the story window while a chapter hides the main one.
# Every confirmation is answered Yes; boxes are printed instead of shown.
# Environment: HOLON_BIN (the program; default: the newest build*/game/holon of this tree),
# DELAY_MS (wait before each step and before the picture, default 1500).
# Examples:
#   scripts/screenshot.sh /tmp/game title.png
#   scripts/screenshot.sh /tmp/game explore.png 'Button40,name_box2=ミナト,Button1'
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
game_dir=$(realpath "$1")
out=$(realpath -m "$2")
steps=${3:-}
delay=${DELAY_MS:-1500}
root=$(cd "$(dirname "$0")/.." && pwd)

bin=${HOLON_BIN:-}
if [[ -z "$bin" ]]; then
  bin=$(ls -t "$root"/build*/game/holon 2>/dev/null | head -n 1 || true)
fi
if [[ -z "$bin" || ! -x "$bin" ]]; then
  echo "screenshot.sh: no program found; build it or set HOLON_BIN" >&2
  exit 1
fi
for d in dat cg; do
  [[ -d "$game_dir/$d" ]] || { echo "screenshot.sh: $game_dir has no $d/ folder" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "screenshot.sh: xvfb-run is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin" "$work/holon"
ln -s "$game_dir/dat" "$work/dat"
ln -s "$game_dir/cg" "$work/cg"

steps_count=$(awk -F, '{print NF}' <<<"$steps")
limit=$(( (steps_count + 2) * delay / 1000 + 30 ))
HOLON_SCREENSHOT="$out:$delay" HOLON_SCREENSHOT_CLICKS="$steps" \
  timeout "$limit" xvfb-run -a -s '-screen 0 1024x768x24' "$work/holon"
[[ -s "$out" ]] || { echo "screenshot.sh: no picture written" >&2; exit 1; }
echo "$out"
