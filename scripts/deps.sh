#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Sourced by play.sh and test.sh; uses sudo when not run as root.
set -euo pipefail

hearth_build_packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libpugixml-dev libjsoncpp-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  fonts-liberation fonts-wqy-microhei fonts-comic-neue
  libcairo2-dev libpango1.0-dev librsvg2-dev libjpeg-dev libvorbis-dev libogg-dev
)
# The browser build (scripts/web.sh): the compiler, the tools that fetch and unpack Debian's
# sources of the libraries it compiles, tcl for SQLite's one-file build, fonttools to cut the
# Chinese font down to the characters the page can show; chromium for its tests.
hearth_web_packages=(emscripten dpkg-dev tcl xz-utils python3-fonttools)
hearth_web_test_packages=(chromium)
hearth_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth default-jdk-headless python3 time sqlite3)
# The fuzz targets (scripts/fuzz.sh): clang with libFuzzer and its sanitizer runtimes. Not among the
# test packages: on a 2-core machine the fuzz build alone adds about 3.5 minutes to CI.
hearth_fuzz_packages=(clang libclang-rt-14-dev)

hearth_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}
