#!/usr/bin/env bash
# The installed program as a new player meets it, in a private home: the first start makes the
# player's folder from the fresh save, NEW GAME -> START TO WONDER -> a walk -> close saves the
# game and the score report there, a second start continues from them, and nothing is ever
# written under the install prefix.
#
#   play_installed.sh PREFIX
set -euo pipefail
prefix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
saves=$XDG_DATA_HOME/holon
fail() { echo "play_installed: $*" >&2; exit 1; }

# Every entry under the prefix with its type, size, mode, time and content.
snapshot() {
  (cd "$prefix" && find . -printf '%y %p %s %m %T@\n' | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

# Runs the installed program with the given clicks (the last one "close": the player's close).
play() {
  local log=$work/run$1.log
  if ! HOLON_SCREENSHOT="$work/shot.png:1200" HOLON_SCREENSHOT_CLICKS="$2" \
      timeout 120 "$prefix/bin/holon" >"$log" 2>&1; then
    cat "$log" >&2
    fail "run $1 ended with an error"
  fi
  if grep -q '^\[error\]\|^\[click\] no button' "$log"; then
    cat "$log" >&2
    fail "run $1 showed an error"
  fi
  grep -q '^\[close\]' "$log" || { cat "$log" >&2; fail "run $1 never closed"; }
}

name_of() { head -n 1 "$1" | tr -d '\r' | iconv -f CP932 -t UTF-8; }

# The command line, without a display.
out=$(env -u QT_QPA_PLATFORM DISPLAY= "$prefix/bin/holon" --version) || fail "--version failed"
[[ $out == "holon (ホロン・ワークス) "* ]] || fail "--version printed: $out"
out=$(env -u QT_QPA_PLATFORM DISPLAY= "$prefix/bin/holon" --help) || fail "--help failed"
[[ $out == *--data-dir*--save-dir* ]] || fail "--help printed: $out"
status=0
out=$(env -u QT_QPA_PLATFORM DISPLAY= "$prefix/bin/holon" --no-such-option 2>&1) || status=$?
[[ $status == 2 && $out == *--no-such-option* ]] || fail "an unknown option gave status $status: $out"

before=$(snapshot)
play 1 'Button40,name_box=ミナト,name_box2=ホロン,Button1,walk_b,close'
for f in my.dat my_item.dat my_magic.dat my_extra.dat my_waza.dat map_clear.dat my_item_a.dat my_job.dat 投稿.txt; do
  [[ -f $saves/$f ]] || fail "$saves/$f was not written"
done
[[ $(stat -c %a "$saves") == 700 ]] || fail "$saves is not private to the player"
[[ $(name_of "$saves/my.dat") == ミナト ]] || fail "the new game's name was not saved"
[[ $(snapshot) == "$before" ]] || fail "the first run wrote under the prefix"
saved=$(sha256sum <"$saves/my.dat")

play 2 'Button9,walk_b,close'
[[ $(name_of "$saves/my.dat") == ミナト ]] || fail "the second start did not continue the saved game"
[[ $(sha256sum <"$saves/my.dat") != "$saved" ]] || fail "the continued game was not saved again"
[[ $(snapshot) == "$before" ]] || fail "the second run wrote under the prefix"
[[ ! -e $saves/save.commit ]] || fail "a save was left unfinished"
echo "play_installed: ok"
