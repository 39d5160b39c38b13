#!/usr/bin/env bash
# The browser build's tests, in Debian's Chromium, headless: run by `bash scripts/web.sh --test`
# (which builds build-web/ first). Usage: bash tests/web/run.sh BUILD_WEB_FOLDER
#  1. without a driver: `chromium --headless=new --virtual-time-budget --dump-dom` of an
#     autoplayed game shows in the page's title the same ending as the desktop's same seed;
#  2. through playwright-core (the Chromium on PATH, never a downloaded one): the title is drawn
#     at a phone's size and at 640x1136 (screenshots beside the build), a touch on New Game starts
#     the prologue, a save survives a reload; it prints the load time and the home's frame times.
set -euo pipefail
cd "$(dirname "$0")"
web="$(cd "${1:?usage: run.sh BUILD_WEB_FOLDER}" && pwd)"
root="$(cd ../.. && pwd)"
chromium="${HEARTH_CHROMIUM:-$(command -v chromium || true)}"
[ -x "$chromium" ] || { echo "web tests: no chromium on PATH (set HEARTH_CHROMIUM)" >&2; exit 1; }
desktop="$root/build-play/hearth"
[ -x "$desktop" ] || { echo "web tests: $desktop is missing (scripts/web.sh builds it)" >&2; exit 1; }

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web" >/dev/null 2>&1 &
server=$!
scratch="$(mktemp -d)"
trap 'kill $server 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/hearth.html')" 2>/dev/null && break
  sleep 0.1
done

flags=(--headless=new --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync "--user-data-dir=$scratch/profile")
# Chromium will not start as root without its sandbox off; a player's browser keeps it.
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi

failed=0
echo "web test 1: an autoplayed game in the page ends as on the desktop (seed 1, balanced)"
want="$("$desktop" --headless --autoplay balanced --seed 1 --data-dir "$scratch/desktop" | grep '^autoplay: ending' | sed 's/ | .*//')"
started=$(date +%s.%N)
dom="$("$chromium" "${flags[@]}" --virtual-time-budget=600000 --dump-dom \
        "http://127.0.0.1:$port/hearth.html?autoplay=balanced&seed=1" 2>/dev/null)"
took=$(python3 -c "import time; print(f'{time.time()-$started:.1f}')")
got="$(printf '%s' "$dom" | grep -o '<title>[^<]*</title>' | sed -e 's/<[^>]*>//g' -e 's/ | .*//')"
echo "  desktop: $want"
echo "  page:    $got (the whole run took ${took} s of wall time)"
if [ -z "$want" ] || [ "$got" != "$want" ]; then echo "  FAILED"; failed=1; else echo "  ok"; fi

echo "web test 2: the page played by touch (playwright-core)"
if [ ! -d node_modules/playwright-core ]; then
  npm install --no-audit --no-fund --silent >/dev/null
fi
if ! HEARTH_WEB_URL="http://127.0.0.1:$port/hearth.html" HEARTH_CHROMIUM="$chromium" HEARTH_SHOTS="$web" \
     node web_test.mjs; then
  failed=1
fi
exit $failed
