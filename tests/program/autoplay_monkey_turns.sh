#!/bin/sh
# The monkey and the automatic player take turns, as one person would: no frame of a recorded
# monkey game holds both a monkey gesture and a player's tap (a tap aimed at the screen as it was
# before a back key in the same frame lands on what the key opened, such as the "quit?" question).
# Usage: autoplay_monkey_turns.sh HEARTH WORK_DIR
set -u
HEARTH=$1 WORK=$2
rm -rf "$WORK"; mkdir -p "$WORK"
"$HEARTH" --headless --autoplay balanced --seed 7 --monkey --after 900 --data-dir "$WORK/data" \
    --record "$WORK/game.rec" > "$WORK/out.txt" 2>&1 || { tail -8 "$WORK/out.txt"; exit 1; }
# Recording lines: FRAME WHAT ...; the monkey's finger is 7, the player's taps are "tap X Y".
both=$(awk '$2 == "tap" { tap[$1] = 1 }
            ($2 == "began" && $3 == 7) || $2 == "back" || $2 == "background" { monkey[$1] = 1 }
            END { for (f in tap) if (f in monkey) n++; print n + 0 }' "$WORK/game.rec")
gestures=$(awk '($2 == "began" && $3 == 7) || $2 == "back" || $2 == "background"' "$WORK/game.rec" | wc -l)
[ "$gestures" -gt 50 ] || { echo "only $gestures monkey gestures recorded"; exit 1; }
[ "$both" -eq 0 ] || { echo "$both frames hold a monkey gesture and a player's tap"; exit 1; }
echo "$gestures monkey gestures, none in a frame with a player's tap"
