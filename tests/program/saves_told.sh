#!/bin/sh
# The program tells what happened to the saves: a data folder that is a file is a game that
# cannot save (said on standard error, and an automatic game that could not write its saves
# fails); a damaged store is put back from its last good copy, or set aside, and said so.
# Usage: saves_told.sh HEARTH WORK_DIR
set -u
HEARTH=$1 WORK=$2
rm -rf "$WORK"; mkdir -p "$WORK"
fail() { echo "FAILED: $*"; exit 1; }

echo "not a folder" > "$WORK/file"
"$HEARTH" --headless --autoplay balanced --seed 3 --data-dir "$WORK/file" --after 120 > "$WORK/cannot.out" 2> "$WORK/cannot.err"
rc=$?
[ $rc -ne 0 ] || fail "an automatic game that wrote no save exited 0"
grep -q "^hearth: cannot save: the save folder $WORK/file is a file, not a folder; playing on without saving" "$WORK/cannot.err" ||
    fail "no reason on standard error: $(head -3 "$WORK/cannot.err")"
grep -q "^hearth: [0-9]* saves could not be written" "$WORK/cannot.err" || fail "the unwritten saves are not counted"
echo "cannot save: exit $rc, $(grep -c 'could not be written' "$WORK/cannot.err") lines on failed saves"

"$HEARTH" --headless --autoplay balanced --seed 3 --data-dir "$WORK/data" --after 120 > "$WORK/ok.out" 2> "$WORK/ok.err" ||
    fail "the same game with a writable folder failed: $(tail -3 "$WORK/ok.err")"
grep -q "cannot save" "$WORK/ok.err" && fail "a writable folder was said not to save"
"$HEARTH" --headless --data-dir "$WORK/data" --open title --after 1 > /dev/null 2>&1 || fail "second start"
[ -f "$WORK/data/hearth.sqlite.last-good" ] || fail "no last good copy was kept"

# Zeroed: the good copy is put back and the damaged file kept aside.
size=$(wc -c < "$WORK/data/hearth.sqlite")
head -c "$size" /dev/zero > "$WORK/data/hearth.sqlite"
"$HEARTH" --headless --data-dir "$WORK/data" --open home --slot 0 --after 1 > "$WORK/restored.out" 2> "$WORK/restored.err" ||
    fail "the restored store did not open: $(tail -3 "$WORK/restored.err")"
grep -q "^hearth: the save file was damaged; kept it as $WORK/data/hearth.sqlite.corrupt-.* and put back its last good copy, taken " \
    "$WORK/restored.err" || fail "the restore is not told: $(head -3 "$WORK/restored.err")"
grep -q "^save slot 0 read back: 2046-0[2-9]" "$WORK/restored.out" || fail "slot 0 did not come back: $(grep 'read back' "$WORK/restored.out")"
echo "restored: $(grep 'read back' "$WORK/restored.out" | cut -c1-40)"

# Zeroed again with no copy left: set aside and said where.
rm -f "$WORK/data/hearth.sqlite.last-good"
size=$(wc -c < "$WORK/data/hearth.sqlite")
head -c "$size" /dev/zero > "$WORK/data/hearth.sqlite"
"$HEARTH" --headless --data-dir "$WORK/data" --open title --after 1 > /dev/null 2> "$WORK/aside.err" || fail "a fresh store did not start"
grep -q "^hearth: the save file was damaged and had no good copy; set it aside as $WORK/data/hearth.sqlite.corrupt-" \
    "$WORK/aside.err" || fail "the setting aside is not told: $(head -3 "$WORK/aside.err")"
echo "set aside: $(ls "$WORK/data" | grep -c corrupt) damaged files kept"
