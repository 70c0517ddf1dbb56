#!/usr/bin/env bash
# check_layout.sh PREFIX APP_ID: checks what `cmake --install` put into PREFIX. The game and its
# data, the menu entry, icons, AppStream data, manual and documents, and nothing else; every file
# read-only for group and others; the desktop file and the AppStream data validate.
set -uo pipefail
prefix=$1 id=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ -d "$prefix" ] || { echo "FAIL: no install in $prefix" >&2; exit 1; }
cd "$prefix" || exit 1

# The program.
[ -f bin/holon ] && [ -x bin/holon ] || fail "bin/holon is missing or not executable"

# The data: master files, town, story and staff files, the fresh save, music and pictures.
dat=share/holon/dat cg=share/holon/cg
for f in enemy.dat magic.dat extra.dat item.dat map.dat yado.dat book.dat dougu.dat staff.dat story0.dat \
         my.dat my_item.dat my_magic.dat my_extra.dat my_waza.dat map_clear.dat my_item_a.dat my_job.dat; do
  [ -s "$dat/$f" ] || fail "$dat/$f is missing or empty"
done
[ -n "$(find "$dat" -name '*.mid' -print -quit 2>/dev/null)" ] || fail "no music in $dat"
for f in title.bmp map0.bmp e0.bmp k1.bmp; do
  [ -s "$cg/$f" ] || fail "$cg/$f is missing or empty"
done
pictures=$(find "$cg" -name '*.bmp' 2>/dev/null | wc -l)
[ "$pictures" -ge 300 ] || fail "only $pictures pictures in $cg"

# Desktop integration and documents.
desktop=share/applications/$id.desktop metainfo=share/metainfo/$id.metainfo.xml
for f in "$desktop" "$metainfo" share/man/man6/holon.6.gz share/doc/holon/README.md share/doc/holon/copyright \
         share/doc/holon/changelog.gz; do
  [ -s "$f" ] || fail "$f is missing or empty"
done
for f in share/man/man6/holon.6.gz share/doc/holon/changelog.gz; do
  gzip -t "$f" 2>/dev/null || fail "$f is not a gzip file"
done

# The icon at every size, a square PNG of that size with an alpha channel.
for n in 16 24 32 48 64 128 256; do
  icon=share/icons/hicolor/${n}x$n/apps/$id.png
  if [ ! -f "$icon" ]; then
    fail "$icon is missing"
    continue
  fi
  kind=$(file -b "$icon")
  [[ "$kind" == "PNG image data, $n x $n, 8-bit/color RGBA"* ]] || fail "$icon: $kind"
done

# Nothing else: no tools, tests, headers, libraries, nor what a game played in the build folder
# leaves behind (the lock, the save record, half-written saves, the score report).
while IFS= read -r f; do
  case "$f" in
    ./bin/holon | ./share/holon/dat/*.dat | ./share/holon/dat/*.mid | ./share/holon/cg/*.bmp) ;;
    "./$desktop" | "./$metainfo" | ./share/icons/hicolor/*x*/apps/"$id".png) ;;
    ./share/man/man6/holon.6.gz | ./share/doc/holon/README.md | ./share/doc/holon/copyright | ./share/doc/holon/changelog.gz) ;;
    *) fail "unexpected file $f" ;;
  esac
done < <(find . ! -type d)
for f in holon.lock save.commit 投稿.txt; do
  [ -z "$(find . -name "$f" -print -quit)" ] || fail "$f was installed"
done
[ -z "$(find . -name '*.new' -print -quit)" ] || fail "a half-written .new file was installed"

# Permissions: nothing writable by group or others; folders and the program 0755, files 0644.
while IFS= read -r f; do fail "writable by group or others: $f"; done < <(find . -perm /022)
while IFS= read -r f; do fail "not 0755: $f"; done < <(find . -type d ! -perm 0755)
while IFS= read -r f; do fail "not 0644: $f"; done < <(find . -type f ! -path ./bin/holon ! -perm 0644)

# The menu entry and the AppStream data validate, without warnings.
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
  fail "desktop-file-validate $desktop: $out"
fi
if ! out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || grep -q '^[EW]:' <<<"$out"; then
  fail "appstreamcli validate $metainfo: $out"
fi
# The id, launchable and icon name agree.
grep -qx "Icon=$id" "$desktop" || fail "$desktop: Icon is not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "$metainfo: id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo: launchable is not $id.desktop"

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) in the install at $prefix" >&2
  exit 1
fi
echo "install at $prefix: ok"
