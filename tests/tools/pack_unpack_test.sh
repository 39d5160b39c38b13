#!/bin/sh
# The pack and unpack command lines end to end: round trip of a CR LF table, the key from the
# environment and from an asset folder's settings.json, and the failures.
# Usage: pack_unpack_test.sh PACK UNPACK WORKDIR
set -u
PACK=$1
UNPACK=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK/assets"
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
unset HEARTH_CSV_KEY HEARTH_EVENT_KEY

printf 'ID;name;goldChange\r\n1;bread;-10\r\n\r\n2;;3|6\n' > "$WORK/plain.txt"
printf 'ID;name;goldChange\n1;bread;-10\n2;;3|6\n' > "$WORK/expected.txt"

"$PACK" "$WORK/plain.txt" "$WORK/table.csv" > /dev/null || fail "pack exits 0"
if LC_ALL=C grep -q '[^A-Za-z0-9+/=]' "$WORK/table.csv"; then fail "packed file is pure base64"; fi
"$UNPACK" "$WORK/table.csv" > "$WORK/out.txt" || fail "unpack exits 0"
# The blank CR LF line becomes a run of CRs, which unpack prints as two LFs.
printf 'ID;name;goldChange\n1;bread;-10\n\n2;;3|6\n' > "$WORK/expected_unpack.txt"
cmp -s "$WORK/out.txt" "$WORK/expected_unpack.txt" || fail "round trip under the default key"
"$UNPACK" --raw "$WORK/table.csv" > "$WORK/raw.txt"
printf 'ID;name;goldChange\r1;bread;-10\r\r2;;3|6\r' > "$WORK/expected_raw.txt"
cmp -s "$WORK/raw.txt" "$WORK/expected_raw.txt" || fail "--raw keeps CR line ends"

# A key from the environment: the default key no longer gives the text back.
HEARTH_CSV_KEY=anotherKey "$PACK" "$WORK/plain.txt" "$WORK/env.csv" > /dev/null || fail "pack with env key"
"$UNPACK" "$WORK/env.csv" > "$WORK/env_default.txt"
if cmp -s "$WORK/env_default.txt" "$WORK/expected_unpack.txt"; then fail "env key changes the cipher"; fi
HEARTH_CSV_KEY=anotherKey "$UNPACK" "$WORK/env.csv" > "$WORK/env_out.txt"
cmp -s "$WORK/env_out.txt" "$WORK/expected_unpack.txt" || fail "round trip under the env key"

# A key from settings.json in the asset folder, and the environment winning over it.
printf '{ "csvKey": "anotherKey" }\n' > "$WORK/assets/settings.json"
"$UNPACK" --assets "$WORK/assets" "$WORK/env.csv" > "$WORK/file_out.txt"
cmp -s "$WORK/file_out.txt" "$WORK/expected_unpack.txt" || fail "settings.json key"
HEARTH_CSV_KEY=thirdKey "$UNPACK" --assets "$WORK/assets" "$WORK/env.csv" > "$WORK/both_out.txt"
if cmp -s "$WORK/both_out.txt" "$WORK/expected_unpack.txt"; then fail "env wins over settings.json"; fi

# Failures: missing input, undecodable file, wrong usage.
"$PACK" "$WORK/missing.txt" "$WORK/x.csv" 2> /dev/null && fail "pack of a missing file fails"
printf 'abc' > "$WORK/bad.csv"
"$UNPACK" "$WORK/bad.csv" > /dev/null 2>&1 && fail "unpack of undecodable text fails"
"$UNPACK" > /dev/null 2>&1; [ $? -eq 2 ] || fail "unpack without a file is a usage error"
"$PACK" "$WORK/plain.txt" > /dev/null 2>&1; [ $? -eq 2 ] || fail "pack with one file is a usage error"
# A folder where a file is wanted, and an --assets folder that is not there, are errors (status 1).
mkdir -p "$WORK/folder"
expect_error() {  # WHAT EXPECTED-MESSAGE COMMAND...
    local what=$1 message=$2; shift 2
    "$@" > "$WORK/err_out.txt" 2> "$WORK/err.txt"; local rc=$?
    [ $rc -eq 1 ] || fail "$what: exit $rc, not 1"
    grep -qF -- "$message" "$WORK/err.txt" || fail "$what: no message \"$message\" ($(cat "$WORK/err.txt"))"
}
expect_error "pack of a folder" "is a folder, not a file" "$PACK" "$WORK/folder" "$WORK/x.csv"
[ -e "$WORK/x.csv" ] && fail "pack of a folder writes nothing"
expect_error "pack into a folder" "it is a folder, not a file" "$PACK" "$WORK/plain.txt" "$WORK/folder"
expect_error "unpack of a folder" "is a folder, not a file" "$UNPACK" "$WORK/folder"
[ -s "$WORK/err_out.txt" ] && fail "unpack of a folder prints nothing on standard output"
expect_error "pack with a missing --assets" "--assets $WORK/nowhere is not a folder" \
    "$PACK" --assets "$WORK/nowhere" "$WORK/plain.txt" "$WORK/y.csv"
expect_error "unpack with a missing --assets" "--assets $WORK/nowhere is not a folder" \
    "$UNPACK" --assets "$WORK/nowhere" "$WORK/env.csv"

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "pack/unpack: all checks passed"
