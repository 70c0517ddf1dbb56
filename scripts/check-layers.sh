#!/bin/bash
# Fails when an include of src/ points up the layers: each folder may include its own headers and
# those of the folders below it, never one above or beside it. The order, lowest first (folders on
# one line are side by side and may not include each other):
set -u
layers=(
  "text"
  "form"
  "state"
  "data"
  "core"
  "story"
  "lists"
  "battle"
  "items"
  "explore"
  "town"
  "title"
  "dispatch"
  "qt testing"
  "app"
)
# The rules and their shared layers draw with QtGui only; widgets belong to the front.
widget_free="text form state data core story lists battle items explore town title dispatch testing"

src=${1:-$(dirname "$0")/../src}
declare -A rank
for i in "${!layers[@]}"; do
  for d in ${layers[$i]}; do rank[$d]=$i; done
done

bad=0
for dir in "$src"/*/; do
  from=$(basename "$dir")
  if [[ -z ${rank[$from]+x} ]]; then
    echo "src/$from/: a folder with no place in the layers (add it to scripts/check-layers.sh)"
    bad=1
    continue
  fi
  while IFS=: read -r file line inc; do
    to=${inc#*\"}
    to=${to%%/*}
    [[ $to == "$from" ]] && continue
    if [[ -z ${rank[$to]+x} ]]; then
      echo "${file#"$src"/}:$line: includes $to/, which is no folder of the layers"
      bad=1
    elif (( ${rank[$to]} >= ${rank[$from]} )); then
      echo "${file#"$src"/}:$line: $from/ includes $to/, which is not below it"
      bad=1
    fi
  done < <(grep -Hn '^#include "[a-z_]*/' "$dir"*.h "$dir"*.cpp 2>/dev/null | sed 's/:\(#include\)/:\1/')
  if [[ " $widget_free " == *" $from "* ]]; then
    while IFS= read -r hit; do
      echo "${hit#"$src"/}: a Qt Widgets header outside the front"
      bad=1
    done < <(grep -Hn '^#include <\(QtWidgets\|QWidget\|QApplication\|QLabel\|QPushButton\|QDialog\|QMessageBox\|QMainWindow\|QLineEdit\|QListWidget\|QProgressBar\|QMenu\|QMenuBar\|QFrame\|QScrollArea\)' "$dir"*.h "$dir"*.cpp 2>/dev/null)
  fi
done
if (( bad )); then
  echo "check-layers: includes out of order (see above)"
  exit 1
fi
echo "check-layers: every include points down"
