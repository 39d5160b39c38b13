#!/bin/sh
# Back at the title in mid-game (the home's main-menu button, or a monkey's tap), the automatic
# player continues the saved game to its ending instead of starting a new one over it.
# Usage: autoplay_continue.sh HEARTH WORK_DIR
set -u
HEARTH=$1 WORK=$2
rm -rf "$WORK"; mkdir -p "$WORK"
# A game played into its first year, saved in slot 0 by the home screen.
"$HEARTH" --headless --autoplay balanced --seed 4 --data-dir "$WORK/data" --after 400 > "$WORK/first.txt" 2>&1 ||
    { tail -5 "$WORK/first.txt"; exit 1; }
"$HEARTH" --headless --autoplay balanced --seed 4 --data-dir "$WORK/data" --open title --slot 0 > "$WORK/out.txt" 2>&1
rc=$?
saved=$(sed -n 's/^save slot 0 read back: \([0-9]*-[0-9]*\).*/\1/p' "$WORK/out.txt")
first=$(grep -m1 '^20[0-9][0-9]-[0-9][0-9] gold' "$WORK/out.txt" | cut -c1-7)
[ -n "$saved" ] && [ "$saved" != "2046-01" ] || { echo "no game saved part way: $saved"; tail -5 "$WORK/first.txt"; exit 1; }
[ $rc -eq 0 ] && grep -q "^autoplay: ending [0-9]" "$WORK/out.txt" || { tail -8 "$WORK/out.txt"; exit 1; }
# Every month played comes after the saved one: a new game would start again in January 2046.
if grep '^20[0-9][0-9]-[0-9][0-9] gold' "$WORK/out.txt" | cut -c1-7 | awk -v s="$saved" '$1 < s { bad = 1 } END { exit !bad }'; then
    echo "the player started over instead of continuing from $saved:"; grep '^20' "$WORK/out.txt" | head -5 | cut -c1-60
    exit 1
fi
echo "continued from $saved (first month played $first): $(grep '^autoplay: ending' "$WORK/out.txt" | cut -c1-60)"
