#!/usr/bin/env bash
# Builds Hearth with its tests and runs them all. Installs the Debian packages it needs.
#   bash scripts/test.sh              the default preset (build/)
#   bash scripts/test.sh --sanitize   the same suite under address and undefined-behaviour checks
# HEARTH_WERROR=ON treats compiler warnings as errors (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
hearth_install_missing "${hearth_build_packages[@]}" "${hearth_test_packages[@]}"

preset=default
if [ "${1:-}" = "--sanitize" ]; then preset=sanitize; shift; fi

# Headless everywhere: no X, no sound card, no desktop paths probed by SDL.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset "$preset" -DHEARTH_WERROR="${HEARTH_WERROR:-OFF}"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" "$@"
