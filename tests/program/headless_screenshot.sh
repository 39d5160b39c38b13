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
# A plain start is quiet: the game's diagnostics (column names, reward rows) are debug lines that
# only --verbose or HEARTH_LOG=debug shows.
lines=$(wc -l <<<"$log")
[ "$lines" -le 5 ] || { echo "a plain start printed $lines lines"; exit 1; }
data="$(dirname "$out")/headless-data"
verbose="$("$hearth" --headless --data-dir "$data" --after 0.1 --verbose 2>&1)"
grep -q "^strLine = " <<<"$verbose" || { echo "--verbose does not show the debug lines"; exit 1; }
verbose="$(HEARTH_LOG=debug "$hearth" --headless --data-dir "$data" --after 0.1 2>&1)"
grep -q "^strLine = " <<<"$verbose" || { echo "HEARTH_LOG=debug does not show the debug lines"; exit 1; }
# Empty folder names are mistakes, not "the default".
if "$hearth" --headless --assets '' --after 0.1 >/dev/null 2>&1; then echo "--assets '' was accepted"; exit 1; fi
if "$hearth" --headless --data-dir '' --after 0.1 >/dev/null 2>&1; then echo "--data-dir '' was accepted"; exit 1; fi
# Bad options fail with a message and a non-zero status.
if "$hearth" --seed nope >/dev/null 2>&1; then echo "bad --seed was accepted"; exit 1; fi
"$hearth" --version | grep -q "^hearth "
# The language reaches the screen: a Chinese locale draws the title's quit question as --lang zh
# does (the same pixels), and English, the default, draws it otherwise.
dir="$(dirname "$out")"
quit() { # locale, picture, options...
    local locale="$1" picture="$2"; shift 2
    rm -rf "$dir/lang-data"
    LC_ALL= LC_MESSAGES= LANG="$locale" "$hearth" --headless --seed 7 --size 320x568 --data-dir "$dir/lang-data" \
        --open title --popup quit --screenshot "$dir/$picture" --after 1 "$@" >/dev/null 2>&1
}
quit zh_TW.UTF-8 quit-locale.png
quit C.UTF-8 quit-option.png --lang zh
quit C.UTF-8 quit-english.png
cmp -s "$dir/quit-locale.png" "$dir/quit-option.png" || { echo "LANG=zh_TW does not draw what --lang zh draws"; exit 1; }
if cmp -s "$dir/quit-locale.png" "$dir/quit-english.png"; then echo "the Chinese quit question looks English"; exit 1; fi
