#!/bin/sh
# The automatic player on the title screen, where a game can be sent back (the home's main-menu
# button) or left with a pop-up open (the monkey's taps and back keys):
# - in mid-game, with the back key's "quit?" open, it declines, continues the saved game and plays
#   it to its ending, never starting a new one over it;
# - with the settings' credits open over the buttons, it closes them and starts a new game;
# - on the album or the help pages (opened from the title), it goes back and starts a new game.
# Usage: autoplay_title.sh HEARTH WORK_DIR
set -u
HEARTH=$1 WORK=$2
rm -rf "$WORK"; mkdir -p "$WORK"
months() { grep '^20[0-9][0-9]-[0-9][0-9] gold' "$1" | cut -c1-7; }

# A game played into its first year, saved in slot 0 by the home screen.
"$HEARTH" --headless --autoplay balanced --seed 4 --data-dir "$WORK/data" --after 400 > "$WORK/first.txt" 2>&1 ||
    { tail -5 "$WORK/first.txt"; exit 1; }
"$HEARTH" --headless --autoplay balanced --seed 4 --data-dir "$WORK/data" --open title --slot 0 --popup quit \
    > "$WORK/continued.txt" 2>&1
rc=$?
saved=$(sed -n 's/^save slot 0 read back: \([0-9]*-[0-9]*\).*/\1/p' "$WORK/continued.txt")
[ -n "$saved" ] && [ "$saved" != "2046-01" ] || { echo "no game saved part way: $saved"; tail -5 "$WORK/first.txt"; exit 1; }
[ $rc -eq 0 ] && grep -q "^autoplay: ending [0-9]" "$WORK/continued.txt" || { tail -8 "$WORK/continued.txt"; exit 1; }
# Every month played comes after the saved one: a new game would start again in January 2046.
if months "$WORK/continued.txt" | awk -v s="$saved" '$1 < s { bad = 1 } END { exit !bad }'; then
    echo "the player started over instead of continuing from $saved:"; months "$WORK/continued.txt" | head -3
    exit 1
fi
echo "continued from $saved: $(grep '^autoplay: ending' "$WORK/continued.txt" | cut -c1-60)"

for start in "title --popup credits" album help; do
    name=$(echo "$start" | cut -d' ' -f1)-$(echo "$start" | cut -s -d' ' -f3)
    # shellcheck disable=SC2086  # the screen and its options are words
    "$HEARTH" --headless --autoplay balanced --seed 5 --data-dir "$WORK/$name" --open $start > "$WORK/$name.txt" 2>&1
    rc=$?
    [ $rc -eq 0 ] && grep -q "^autoplay: ending [0-9]" "$WORK/$name.txt" || { echo "from $start:"; tail -8 "$WORK/$name.txt"; exit 1; }
    [ "$(months "$WORK/$name.txt" | head -1)" = "2046-01" ] || { echo "no new game from $start"; exit 1; }
    echo "new game from $start: $(grep '^autoplay: ending' "$WORK/$name.txt" | cut -c1-60)"
done
