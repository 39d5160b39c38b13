#!/usr/bin/env bash
# The soak campaign: many whole autoplayed games in parallel processes, each with its own data
# folder under a temporary folder, and a summary of what went wrong. A command to run and report,
# not a test. Needs sqlite3 (scripts/deps.sh lists it) to read the stores the games leave.
#
#   bash scripts/soak.sh [--kill [--within S]] [--jobs N] [--keep] COUNT SEED_BASE [BUILD_DIR]
#
# Without --kill: COUNT monkey games (seeds SEED_BASE.., strategies in turn) played to the end;
# counts crashes (a signal), stalls and other "FAILED" lines, sanitizer reports and games that
# ended without an ending.
# With --kill: each game is killed with SIGKILL at a random moment (in its first S seconds of wall
# time, 4 by default: a game takes 3 to 8 s); then every save slot that holds a game is reopened
# with the game (`--open home --slot N`) and must open, with a calendar from 2046 to 2052, and
# read back what the store holds: the slot's date and attributes, the gold, clothes and tasks,
# every collection whole; the automatic slot must hold the last month the game reported.
# Exits 1 when any game went wrong. --keep keeps the temporary folder (it is named at the end).
set -uo pipefail

kill_mode=0 jobs=6 keep=0 within=4
while [ $# -gt 0 ]; do
    case "$1" in
        --kill) kill_mode=1; shift ;;
        --jobs) jobs=$2; shift 2 ;;
        --within) within=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) break ;;
    esac
done
if [ $# -lt 2 ]; then
    echo "usage: soak.sh [--kill [--within S]] [--jobs N] [--keep] COUNT SEED_BASE [BUILD_DIR]" >&2
    exit 2
fi
count=$1 base=$2 build=${3:-build}
hearth=$(cd "$build" 2>/dev/null && pwd)/hearth
[ -x "$hearth" ] || { echo "soak: no hearth program in $build" >&2; exit 2; }
if [ $kill_mode = 1 ] && ! command -v sqlite3 > /dev/null; then
    echo "soak: --kill needs sqlite3 (bash scripts/test.sh installs it)" >&2
    exit 2
fi

strategies=(balanced scholar warrior mage dancer artist worker idle random)
work=$(mktemp -d "${TMPDIR:-/tmp}/hearth-soak.XXXXXX")
[ $keep = 1 ] || trap 'rm -rf "$work"' EXIT
# Sanitizer builds: every report is counted, leaks at exit included.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# One value of the store at DB (empty when absent).
value() { sqlite3 -readonly "$1" "SELECT value FROM entries WHERE key = '$2'" 2>/dev/null; }

# Whether the collection N (array, or dictionary when $3 is "dict") is whole in the store at DB.
whole() {
    local db=$1 name=$2 kind=${3:-array} n last
    n=$(value "$db" "${name}_count")
    [ -z "$n" ] || [ "$n" -eq 0 ] && return 0
    last=$((n - 1))
    [ -n "$(sqlite3 -readonly "$db" "SELECT 1 FROM entries WHERE key = '${name}_${last}'")" ] || return 1
    if [ "$kind" = dict ]; then
        [ -n "$(sqlite3 -readonly "$db" "SELECT 1 FROM entries WHERE key = '${name}_${last}_key'")" ] || return 1
    fi
    return 0
}

# Plays game I (seed base+I) and writes its verdict to $work/I/verdict: one word and a reason.
play() {
    local i=$1 seed=$((base + $1)) strategy=${strategies[$(( $1 % ${#strategies[@]} ))]}
    local dir="$work/$i" rc
    mkdir -p "$dir"
    local args=(--headless --autoplay "$strategy" --seed "$seed" --data-dir "$dir/data" --monkey)
    echo "$strategy $seed" > "$dir/game"
    if [ $kill_mode = 0 ]; then
        timeout 1200 "$hearth" "${args[@]}" > "$dir/out.txt" 2>&1
        rc=$?
        verdict "$dir" $rc
    else
        "$hearth" "${args[@]}" > "$dir/out.txt" 2>&1 &
        local pid=$!
        local delay
        delay=$(awk -v s="$seed" -v w="$within" 'BEGIN { srand(s); printf "%.2f", 0.1 + rand() * (w - 0.1) }')
        sleep "$delay"
        if kill -KILL $pid 2> /dev/null; then
            wait $pid 2> /dev/null
            echo "killed after ${delay}s" > "$dir/killed"
        else
            wait $pid; rc=$?
            echo "ended by itself (status $rc) before ${delay}s" > "$dir/killed"
        fi
        reopen "$dir"
    fi
}

verdict() {
    local dir=$1 rc=$2 out=$1/out.txt v
    if grep -q -e "ERROR: AddressSanitizer" -e "runtime error:" -e "ERROR: LeakSanitizer" "$out"; then
        v="sanitizer $(grep -m1 -e "ERROR: AddressSanitizer" -e "runtime error:" -e "ERROR: LeakSanitizer" "$out")"
    elif [ "$rc" -eq 124 ]; then
        v="hung (no end after 1200 s of wall time)"
    elif [ "$rc" -ge 128 ]; then
        v="crash signal $((rc - 128))"
    elif grep -q "autoplay: FAILED" "$out"; then
        if grep -q "autoplay: FAILED: nothing changed" "$out"; then v="stall "; else v="failed "; fi
        v="$v$(grep -m1 'autoplay: FAILED' "$out")"
    elif [ "$rc" -ne 0 ]; then
        v="failed status $rc: $(tail -1 "$out")"
    elif ! grep -q "^autoplay: ending [0-9]" "$out"; then
        v="no-ending $(tail -1 "$out")"
    else
        v="ok $(grep -m1 '^autoplay: ending' "$out")"
    fi
    echo "$v" > "$dir/verdict"
}

# After the kill: every slot with a name must open and read back whole.
reopen() {
    local dir=$1 db=$1/data/hearth.sqlite problems=() slots=0 s
    if [ ! -f "$db" ]; then
        echo "ok no store yet ($(cat "$dir/killed"))" > "$dir/verdict"
        return
    fi
    # What the store holds, read from a copy (SQLite rolls a hot journal back on the copy, as
    # the game will on the original).
    mkdir -p "$dir/copy" && cp -a "$dir/data/." "$dir/copy/"
    local copy=$dir/copy/hearth.sqlite
    local check
    check=$(sqlite3 "$copy" "PRAGMA integrity_check" 2>&1)
    [ "$check" = ok ] || problems+=("store damaged: $check")
    local gold clothes tasks
    gold=$(value "$copy" gold); gold=${gold:-0}
    clothes=$(value "$copy" clothesArray_count); clothes=${clothes:-0}
    tasks=$(value "$copy" _TaskDic_count); tasks=${tasks:-0}
    whole "$copy" clothesArray || problems+=("clothesArray half-written")
    whole "$copy" _TaskDic dict || problems+=("_TaskDic half-written")
    for album in ImageDict_eventArray ImageDict_holidayArray ImageDict_endArray; do
        whole "$copy" $album || problems+=("$album half-written")
    done
    for s in 0 1 2 3; do
        local name
        name=$(value "$copy" "name_$s")
        [ -n "$name" ] || continue
        slots=$((slots + 1))
        for coll in dataDict_$s:dict opinionDict_$s:dict nowDressingDict_$s:dict dayEventArray_$s:array \
                    eventArray_$s:array helpDict_$s:dict mThingsDic_$s:dict; do
            whole "$copy" "${coll%%:*}" "${coll##*:}" || problems+=("slot $s: ${coll%%:*} half-written")
        done
        local years months attrs out rc
        years=$(value "$copy" "years_$s"); months=$(value "$copy" "months_$s")
        attrs=$(value "$copy" "dataDict_${s}_count")
        out=$("$hearth" --headless --open home --slot $s --data-dir "$dir/data" --after 2 2>&1)
        rc=$?
        echo "$out" > "$dir/slot$s.txt"
        if [ $rc -ne 0 ]; then
            problems+=("slot $s does not open (status $rc): $(echo "$out" | head -1)")
            continue
        fi
        local back
        back=$(echo "$out" | sed -n "s/^save slot $s read back: //p")
        if [ -z "$back" ]; then
            problems+=("slot $s: no read-back line"); continue
        fi
        local ry
        ry=${back:0:4}; ry=$((10#$ry))
        [ $ry -ge 2046 ] && [ $ry -le 2052 ] || problems+=("slot $s: calendar year $ry")
        local want
        want=$(printf "%04d-%02d" "$years" "$months")
        [ "${back:0:7}" = "$want" ] || problems+=("slot $s: date ${back:0:7}, the store holds $want")
        echo "$back" | grep -q ", $attrs attributes;" || problems+=("slot $s: read back \"$back\", the store holds $attrs attributes")
        echo "$back" | grep -q "gold $gold, $clothes clothes, $tasks tasks" ||
            problems+=("slot $s: read back \"$back\", the store holds gold $gold, $clothes clothes, $tasks tasks")
        # The automatic slot is written at every month's start: it holds at least the last month
        # the game reported playing (whatever of its output reached the file before the kill).
        if [ $s = 0 ]; then
            local reported
            reported=$(grep -o '^20[0-9][0-9]-[0-9][0-9] gold' "$dir/out.txt" | tail -1 | cut -c1-7)
            [ -z "$reported" ] || [[ ! "${back:0:7}" < "$reported" ]] ||
                problems+=("slot 0 holds ${back:0:7}, but the game had played $reported")
        fi
    done
    if [ ${#problems[@]} -gt 0 ]; then
        printf 'lost %s; ' "${problems[@]}" > "$dir/verdict"
    else
        echo "ok $slots slots reopened ($(cat "$dir/killed"))" > "$dir/verdict"
    fi
}

started=$(date +%s)
running=0
for ((i = 0; i < count; i++)); do
    play $i &
    running=$((running + 1))
    if [ $running -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
elapsed=$(( $(date +%s) - started ))

# Summary.
declare -A tally
for ((i = 0; i < count; i++)); do
    v=$(cat "$work/$i/verdict" 2>/dev/null || echo "missing")
    word=${v%% *}
    tally[$word]=$(( ${tally[$word]:-0} + 1 ))
    if [ "$word" != ok ]; then
        echo "game $i ($(cat "$work/$i/game")): $v"
    fi
done
mode=$([ $kill_mode = 1 ] && echo "kill -9 games" || echo "monkey games")
echo "soak: $count $mode (seeds $base..$((base + count - 1)), $hearth) in ${elapsed}s"
if [ $kill_mode = 1 ]; then
    killed=$(grep -l "^killed" "$work"/*/killed 2>/dev/null | wc -l)
    slots=$(cat "$work"/*/verdict | sed -n 's/^ok \([0-9]*\) slots.*/\1/p' | awk '{s += $1} END {print s + 0}')
    echo "soak: $killed killed mid-game, $slots save slots reopened and read back whole"
fi
for word in ok crash sanitizer stall failed no-ending hung lost missing; do
    echo "soak: ${word}: ${tally[$word]:-0}"
done
[ $keep = 1 ] && echo "soak: games kept in $work"
[ "${tally[ok]:-0}" -eq "$count" ]
