#!/usr/bin/env bash
# Records the autoplayed games whose replays the test suite checks (tests/data/replays), with the
# ending and store hash each must reach. Run it after a change that alters a game's course on
# purpose, and say so in the commit.
#   bash scripts/record-replays.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=tests/data/replays
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$out/expected.txt.new"
for game in balanced:1 worker:2 random:3; do
    strategy=${game%%:*} seed=${game##*:}
    name="$strategy-$seed"
    "$build/hearth" --headless --autoplay "$strategy" --seed "$seed" --data-dir "$work/$name" \
        --record "$out/$name.rec" > "$work/$name.txt" 2>&1
    ending=$(sed -n 's/^autoplay: ending \([0-9]*\) .*/\1/p' "$work/$name.txt")
    hash=$(sed -n 's/^autoplay: store hash //p' "$work/$name.txt")
    [ -n "$ending" ] && [ -n "$hash" ] || { echo "record-replays: $name did not reach an ending"; cat "$work/$name.txt" | tail -5; exit 1; }
    echo "$name.rec $ending $hash" >> "$out/expected.txt.new"
    echo "recorded $name: ending $ending, store hash $hash"
done
mv "$out/expected.txt.new" "$out/expected.txt"
