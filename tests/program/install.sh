#!/usr/bin/env bash
# The installed program: `cmake --install` into a fresh prefix puts hearth, its data, a desktop
# entry and an icon there, and the program runs from another folder on the data beside it.
set -euo pipefail
cmake="$1"; build="$2"; prefix="$3"
rm -rf "$prefix"; mkdir -p "$prefix"
"$cmake" --install "$build" --prefix "$prefix" > "$prefix.log"
for file in bin/hearth share/hearth/assets/database.sqlite share/hearth/assets/csv/reward.csv \
            share/applications/hearth.desktop share/icons/hicolor/scalable/apps/hearth.svg; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Exec=\"$prefix/bin/hearth\"" "$prefix/share/applications/hearth.desktop"
grep -q "^Icon=hearth$" "$prefix/share/applications/hearth.desktop"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HEARTH_DATA_DIR="$prefix/data"
cd /
"$prefix/bin/hearth" --headless --open title --after 0
# The installed copy is the one read: a script that only it holds plays.
cp "$prefix/share/hearth/assets/csv/event_7001.csv" "$prefix/share/hearth/assets/csv/event_654321.csv"
log="$("$prefix/bin/hearth" --headless --seed 3 --event 654321 --autotap --choose 2,1 2>&1)"
grep -q "event 654321 ended" <<<"$log" || { echo "$log"; echo "the installed data was not read"; exit 1; }
rm -rf "$prefix" "$prefix.log"
