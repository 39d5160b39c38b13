#!/bin/sh
# Plays back every recorded game of tests/data/replays and checks that it reaches the same ending
# with a byte-identical saved store (the hash of slot 0 and the lasting values).
# Usage: replays.sh HEARTH REPLAY_DIR WORK_DIR
set -u
HEARTH=$1 DIR=$2 WORK=$3
rm -rf "$WORK"; mkdir -p "$WORK"
failures=0
while read -r file ending hash; do
    [ -z "$file" ] && continue
    out="$WORK/${file%.rec}.txt"
    "$HEARTH" --headless --replay "$DIR/$file" --data-dir "$WORK/${file%.rec}" > "$out" 2>&1
    line=$(grep '^autoplay: replay ended' "$out")
    if [ "$line" != "autoplay: replay ended at ending $ending; store hash $hash" ]; then
        echo "FAIL: $file: wanted ending $ending and hash $hash, got: ${line:-nothing}"
        tail -5 "$out"
        failures=$((failures + 1))
    fi
done < "$DIR/expected.txt"
[ "$failures" -eq 0 ] && echo "replays: all games replayed to their ending and store" || exit 1
