#!/bin/sh
# One whole game played by the automatic player: it must reach an ending (exit 0, the summary
# printed). With MONKEY set, a short game under random taps and keys must neither crash nor stall.
# Usage: autoplay_game.sh HEARTH STRATEGY SEED WORK_DIR [--monkey SECONDS]
set -u
HEARTH=$1 STRATEGY=$2 SEED=$3 WORK=$4
rm -rf "$WORK"; mkdir -p "$WORK"
if [ "${5:-}" = "--monkey" ]; then
    "$HEARTH" --headless --autoplay "$STRATEGY" --seed "$SEED" --monkey --after "$6" --data-dir "$WORK/data" > "$WORK/out.txt" 2>&1
    rc=$?
    grep -q "^autoplay: FAILED" "$WORK/out.txt" && { cat "$WORK/out.txt" | tail -8; exit 1; }
    [ $rc -eq 0 ] || { tail -8 "$WORK/out.txt"; exit 1; }
    echo "monkey game: $(tail -1 "$WORK/out.txt")"
    exit 0
fi
"$HEARTH" --headless --autoplay "$STRATEGY" --seed "$SEED" --data-dir "$WORK/data" > "$WORK/out.txt" 2>&1
rc=$?
grep -q "^autoplay: ending [0-9]" "$WORK/out.txt" && [ $rc -eq 0 ] || { tail -8 "$WORK/out.txt"; exit 1; }
grep "^autoplay: ending" "$WORK/out.txt"
