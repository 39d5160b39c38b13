#!/usr/bin/env bash
# The hearth program in a real X window (Xvfb, Mesa's software OpenGL): it opens on the logo,
# draws, the frame read back from the window is not empty, and the next run opens the window at
# the size the last one left it.
set -euo pipefail
hearth="$1"; out="$2"
mkdir -p "$(dirname "$out")"; rm -f "$out"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
data="$(dirname "$out")/window-data"
rm -rf "$data"
xvfb-run -a -s "-screen 0 800x1000x24" \
  "$hearth" --size 360x640 --data-dir "$data" --screenshot "$out" --after 1
python3 - "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
width, height = struct.unpack('>II', data[16:24])
assert (width, height) == (360, 640), (width, height)
# Gather the image data and check it holds more than one colour.
pos, idat = 8, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
assert len(set(raw[1:4000])) > 2, 'window frame is blank'
PY
echo "window frame read back: $out"
# No --size: the window takes the size the last run left it at.
again="${out%.png}-again.png"
# Mesa's own software OpenGL this time, the path a desktop without the variable takes.
env -u LIBGL_ALWAYS_SOFTWARE xvfb-run -a -s "-screen 0 800x1000x24" "$hearth" --data-dir "$data" --open title --screenshot "$again" --after 0.5
python3 - "$again" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert struct.unpack('>II', data[16:24]) == (360, 640), struct.unpack('>II', data[16:24])
PY
echo "the window kept its size: $again"
