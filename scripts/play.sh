#!/usr/bin/env bash
# Builds Hearth and plays it: in a window when a display is there, otherwise a short headless run
# that writes a screenshot of the title, then a whole game played by the automatic player, saying
# month by month what it did. Installs the Debian packages it needs.
# Extra arguments go to the program (bash scripts/play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
hearth_install_missing "${hearth_build_packages[@]}"

jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset play >/dev/null
cmake --build --preset play -j "$jobs"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build-play/hearth "$@"
fi
echo "No display found: running headless."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if [ $# -eq 0 ]; then
  build-play/hearth --headless --screenshot build-play/hearth-headless.png --after 3
  echo "A whole game, played through the screens by the automatic player:"
  rm -rf build-play/autoplay-data
  exec build-play/hearth --headless --autoplay balanced --seed 1 --data-dir build-play/autoplay-data
fi
exec build-play/hearth "$@"
