#!/usr/bin/env bash
# The event viewer on the shipped scripts: the showcase plays headless to its end along the picked
# choices, and a screenshot can be taken in the middle of an event.
set -euo pipefail
hearth="$1"; out="$2"
mkdir -p "$(dirname "$out")"; rm -f "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data="$(dirname "$out")/viewer-data"
log="$("$hearth" --headless --seed 3 --data-dir "$data" --event 7001 --autotap --choose 2,1 2>/dev/null)"
echo "$log"
grep -q "chose 2: " <<<"$log"
grep -q "chose 1: " <<<"$log"
grep -Eq "^row [0-9]+: fin" <<<"$log"
grep -q "event 7001 ended" <<<"$log"
"$hearth" --headless --data-dir "$data" --event 101 --autotap --screenshot "$out" --after 6 >/dev/null 2>&1
test -s "$out"
# An event without a script is refused with a message and a failure status.
if "$hearth" --headless --data-dir "$data" --event 654321 --autotap >/dev/null 2>&1; then
  echo "an event without a script was accepted"; exit 1
fi
