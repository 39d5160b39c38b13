#!/usr/bin/env bash
# The hearth program headless: a screenshot after one second of virtual time is a real PNG of the
# requested size, and the run says what it did.
set -euo pipefail
hearth="$1"; out="$2"
mkdir -p "$(dirname "$out")"; rm -f "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
log="$("$hearth" --headless --seed 7 --size 320x568 --data-dir "$(dirname "$out")/headless-data" \
        --screenshot "$out" --after 1 2>&1)"
echo "$log"
grep -q "screenshot written: $out" <<<"$log"
python3 - "$out" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
width, height = struct.unpack('>II', data[16:24])
assert (width, height) == (320, 568), (width, height)
PY
# Bad options fail with a message and a non-zero status.
if "$hearth" --seed nope >/dev/null 2>&1; then echo "bad --seed was accepted"; exit 1; fi
"$hearth" --version | grep -q "^hearth "
