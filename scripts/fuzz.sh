#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for SECONDS each (default 60), from the seed corpora
# in tests/fuzz/corpus, under address and undefined-behaviour checks, leaks checked at exit.
#   bash scripts/fuzz.sh [SECONDS] [TARGET ...]     e.g. bash scripts/fuzz.sh 30 plist condition
# HEARTH_FUZZ_JOBS: targets run at once (default: the cores, at most 4).
# HEARTH_FUZZ_WORK: where the grown corpora, logs and any crash inputs go (default under /dev/shm).
# Exits 1 when a target crashed, leaked or timed out, naming the input that did it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
all=(plist condition trigger_source tables event store)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

source scripts/deps.sh
hearth_install_missing "${hearth_build_packages[@]}" "${hearth_fuzz_packages[@]}"
# The event and table targets read the default build's shipped assets.
if [ ! -f build/assets/database.sqlite ]; then
  [ -f build/build.ninja ] || cmake --preset default > /dev/null
  cmake --build build --target assets > /dev/null
fi
cmake --preset fuzz -DHEARTH_WERROR="${HEARTH_WERROR:-OFF}" > /dev/null
cmake --build build-fuzz -j "$(nproc)" > /dev/null

base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base="${TMPDIR:-/tmp}"
work="${HEARTH_FUZZ_WORK:-$base/hearth-fuzz-run-$$}"
mkdir -p "$work"
cores="$(nproc)"
jobs="${HEARTH_FUZZ_JOBS:-$(( cores < 4 ? cores : 4 ))}"
export HEARTH_FUZZ_ASSETS="$PWD/build/assets"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Leaks are looked for once, at exit: per input, the caches the game keeps would make every run slow.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
  local name=$1
  local program="build-fuzz/tests/fuzz/fuzz_$name"
  local grown="$work/$name/corpus" log="$work/$name/log.txt"
  mkdir -p "$grown" "$work/$name/found"
  local status=0
  "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -detect_leaks=0 -print_final_stats=1 \
    -artifact_prefix="$work/$name/found/" "$grown" "tests/fuzz/corpus/$name" > "$log" 2>&1 || status=$?
  local runs rate
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'exec/s: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)
  if [ $status -eq 0 ]; then
    echo "fuzz $name: ${runs:-0} runs in ${seconds} s (${rate:-0} a second), nothing found"
  else
    echo "fuzz $name: FAILED (exit $status) after ${runs:-0} runs; log $log; input(s): $(ls "$work/$name/found" | tr '\n' ' ')"
    grep -m3 -E 'ERROR|runtime error|SUMMARY|deadly|timeout' "$log" | sed 's/^/  /'
  fi
  return $status
}

failed=0
running=0
pids=()
names=()
for name in "${targets[@]}"; do
  [ -x "build-fuzz/tests/fuzz/fuzz_$name" ] || { echo "fuzz: no target \"$name\" (${all[*]})" >&2; exit 2; }
  run_one "$name" &
  pids+=($!)
  names+=("$name")
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
    running=$((running - 1))
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [ $failed -ne 0 ]; then
  echo "fuzz: faults found; the logs and inputs stay in $work"
  exit 1
fi
[ -z "${HEARTH_FUZZ_WORK:-}" ] && rm -rf "$work"
exit 0
