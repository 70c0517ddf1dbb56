#!/bin/bash
# The layer check passes on the real sources, and fails on an include that points up or beside,
# on a folder it does not know and on a widget header in the rules.
set -u
check=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

expect() {  # expect pass|fail name, on the tree $tmp/src
  local want=$1 name=$2 out rc
  out=$(bash "$check" "$tmp/src" 2>&1)
  rc=$?
  if [[ $want == pass && $rc -ne 0 ]] || [[ $want == fail && $rc -eq 0 ]]; then
    echo "FAIL $name (wanted $want):"
    echo "$out"
    fail=1
  fi
}
case_tree() {  # case_tree folder file text
  rm -rf "$tmp/src"
  mkdir -p "$tmp/src/$1"
  printf '%s\n' "$3" > "$tmp/src/$1/$2"
}

case_tree battle a.cpp '#include "core/game.h"'
expect pass "down"
case_tree battle a.cpp '#include "battle/battle.h"'
expect pass "own folder"
case_tree battle a.cpp '#include "town/town.h"'
expect fail "up"
case_tree qt a.cpp '#include "testing/recording_host.h"'
expect fail "beside"
case_tree extra a.cpp '#include "core/game.h"'
expect fail "unknown folder"
case_tree items a.h '#include "nowhere/x.h"'
expect fail "unknown include"
case_tree explore a.cpp '#include <QWidget>'
expect fail "widget header in the rules"
case_tree qt a.cpp '#include <QWidget>'
expect pass "widget header in the front"

out=$(bash "$check" "$src" 2>&1) || { echo "FAIL the sources:"; echo "$out"; fail=1; }
exit $fail
