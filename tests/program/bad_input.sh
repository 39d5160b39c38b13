#!/usr/bin/env bash
# What a person can get wrong on the command line, each case a table row: the run is refused with
# the right status and a line naming the fault (2: an option out of its range; 1: data or a
# recording that cannot be used), and the valid neighbours of each case still run.
# Usage: bad_input.sh HEARTH ASSETS WORK_DIR REPLAY
set -u
hearth=$1 assets=$2 work=$3 replay=$4
rm -rf "$work"; mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# Asset folders for the data cases: one empty, one without the reward table.
mkdir -p "$work/empty" "$work/no-reward/csv"
for f in csv/task.csv csv/EndEvent.csv database.sqlite Class.plist; do cp "$assets/$f" "$work/no-reward/$f"; done
# A recording cut short, and one whose last line is cut mid-way.
head -n 40 "$replay" > "$work/cut.rec"
{ head -n 40 "$replay"; printf '9000 tap 31'; } > "$work/cut-line.rec"

n=0
while IFS='|' read -r status said args; do
    [ -z "$status" ] && continue
    n=$((n + 1))
    eval "set -- $args"
    "$hearth" --headless --data-dir "$work/data-$n" "$@" > "$work/out-$n.txt" 2>&1
    got=$?
    [ "$got" -eq "$status" ] || fail "hearth $args: exit $got, not $status"
    if [ -n "$said" ] && ! grep -qF -- "$said" "$work/out-$n.txt"; then
        fail "hearth $args: no line with \"$said\""
        head -3 "$work/out-$n.txt"
    fi
done <<CASES
2|--ending wants an ending of the table (1 to 40), not "999999999"|--open ending --ending 999999999
2|--ending wants an ending of the table (1 to 40), not "0"|--open ending --ending 0
0||--open ending --ending 6 --after 0.2
2|--popup wants buy, refusal or result, not "dance"|--open store --popup dance
2|--tab wants a tab (1 to 3), not "4"|--open store --tab 4
2|--tab wants a tab (1 to 3), not "0"|--open wardrobe --tab 0
2|--popup wants does-not-fit, not "fit"|--open wardrobe --popup fit
2|--tab wants a tab (1 to 3), not "9"|--open album --tab 9
2|--popup wants a picture of the album|--open album --popup 5000
0||--open album --popup 778 --after 0.2
2|--plan wants one to three schedule items|--open planner --plan 1,2,48
2|"2" is no schedule item|--open execute --plan 1,2,48
2|--plan wants one to three schedule items|--open summary --plan 1,29,48,5
0||--open execute --plan 5,30,50 --after 0.2
2|--panel wants lessons, jobs, rest or locked, not "cooking"|--open planner --panel cooking
2|--place wants a town place (5, 7, 8, 9, 10, 12, 14, 23, 24 or 25), not "6"|--open place --place 6
0||--open place --place 23 --after 0.2
2|--contest wants a contest of the spring festival (1 to 3), not "4"|--open festival --contest 4
2|--holiday wants 1 (the spring festival) or 2 (the national day) (1 to 2), not "3"|--open festival --holiday 3
2|--contest enters a contest of the spring festival, and --holiday 2 is the national day|--open festival --holiday 2 --contest 1
0||--open festival --holiday 2 --after 0.2
2|--popup wants settings, credits or quit, not "help"|--open title --popup help
2|--popup wants a save slot (0 to 3), not "7"|--open save --popup 7
2|--tab is for --open store, --open wardrobe or --open album, not --open home|--open home --tab 1
2|--goods wants|--open mystical --goods nothing
2|--ending needs --open NAME|--ending 5
2|--autoplay ending:N wants an ending of the table (1 to 40), not "99"|--autoplay ending:99
2|--autoplay ending:N wants an ending of the table (1 to 40), not "999999999999"|--autoplay ending:999999999999
2|--autoplay wants a strategy|--autoplay sleepy
1|holds no game data (no csv/reward.csv|--assets "$work/empty"
1|lacks csv/reward.csv|--assets "$work/no-reward"
1|before the game reached an ending|--replay "$work/cut.rec"
1|the recording has a line it does not understand: 9000 tap 31|--replay "$work/cut-line.rec"
CASES

[ "$failures" -eq 0 ] && echo "bad input: all $n cases refused or run as they should" || exit 1
