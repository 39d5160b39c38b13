#!/usr/bin/env bash
# Builds Hearth for the browser into build-web/: hearth.html (the page), hearth.js, hearth.wasm
# and hearth.data (the packed assets and fonts). Installs the Debian packages it needs.
#   bash scripts/web.sh                  build
#   bash scripts/web.sh --serve [PORT]   build, then serve build-web/ on 127.0.0.1 (default 8046)
#   bash scripts/web.sh --test           build, then run tests/web in headless Chromium
# The libraries the page links (SDL2 and its image, ttf and mixer parts, FreeType, SQLite,
# JsonCpp, pugixml, libogg and libvorbis) are built from Debian's own source packages with
# emscripten, once: their sources, builds and the installed prefix stay in build-web/deps/, so a
# second build only compiles the game. The data comes from the native tools (the play preset's `assets` target).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source scripts/deps.sh

mode=build
port=8046
case "${1:-}" in
  --serve) mode=serve; port="${2:-8046}" ;;
  --test) mode=test ;;
  "") ;;
  *) echo "usage: bash scripts/web.sh [--serve [PORT] | --test]" >&2; exit 2 ;;
esac

hearth_install_missing "${hearth_build_packages[@]}" "${hearth_web_packages[@]}"
if [ "$mode" = test ]; then hearth_install_missing "${hearth_web_test_packages[@]}" python3; fi

out="$root/build-web"
deps="$out/deps"
prefix="$deps/prefix"
stamps="$deps/stamps"
jobs="$(nproc 2>/dev/null || echo 2)"
mkdir -p "$deps/src" "$deps/build" "$prefix" "$stamps"

# --- 1. the data, made natively ---
cmake --preset play >/dev/null
cmake --build --preset play -j "$jobs" --target assets
# The tests compare the page's games with the desktop program's.
if [ "$mode" = test ]; then cmake --build --preset play -j "$jobs" --target hearth; fi

# --- 2. Debian's sources of the libraries, through an apt state of our own ---
# The deb-src list is made from the machine's own Debian sources, so no address is written here.
fetch_sources() {
  local apt="$deps/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  : > "$apt/status"
  local made=0
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$list" > "$apt/sources.list.d/$(basename "$list")"
    made=1
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt/sources.list.d/from-sources.list" || true
    [ -s "$apt/sources.list.d/from-sources.list" ] && made=1
  fi
  if [ "$made" = 0 ]; then echo "web: no Debian sources list found under /etc/apt" >&2; exit 1; fi
  apt_options=(-o "Dir::State=$apt" -o "Dir::State::status=$apt/status" -o "Dir::Cache=$apt/cache"
               -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
               -o "APT::Sandbox::User=$(id -un)")
  apt-get "${apt_options[@]}" update -qq
  (cd "$deps/src" && apt-get "${apt_options[@]}" source -qq --download-only "$@")
}

# The unpacked upstream tree of a source package (its .orig tarball; the -ft2demos and similar
# extra tarballs are not needed).
unpack() {
  local package="$1" folder
  local tarball
  tarball="$(ls "$deps/src/${package}_"*.orig.tar.* 2>/dev/null | grep -v -E 'orig-[a-z0-9]+\.tar' | grep -v '\.asc$' | head -n 1)"
  [ -n "$tarball" ] || { echo "web: no source of $package in $deps/src" >&2; exit 1; }
  folder="$(tar tf "$tarball" | head -n 1 | cut -d/ -f1)"
  [ -d "$deps/src/$folder" ] || tar xf "$tarball" -C "$deps/src"
  echo "$deps/src/$folder"
}

packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 libjsoncpp pugixml libogg libvorbis)
missing=()
for package in "${packages[@]}"; do
  ls "$deps/src/${package}_"*.dsc >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: fetching the Debian sources of ${missing[*]}"
  fetch_sources "${missing[@]}"
fi

# --- 3. the libraries, each once (a stamp per library) ---
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
              "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF)
build_library() {
  local name="$1" package="$2"; shift 2
  [ -f "$stamps/$name" ] && return 0
  local source
  source="$(unpack "$package")"
  echo "web: building $name from $(basename "$source")"
  local log="$deps/build/$name.log"
  if ! { emcmake cmake -S "$source" -B "$deps/build/$name" "${cmake_common[@]}" "$@" &&
         cmake --build "$deps/build/$name" -j "$jobs" && cmake --install "$deps/build/$name"; } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "web: building $name failed; the whole log is $log" >&2
    exit 1
  fi
  touch "$stamps/$name"
}

build_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_library sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
# The image and mixer sources carry stb_image and stb_vorbis: PNG, JPEG and Ogg need nothing more.
build_library sdl2-image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build_library sdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF
# The music mixer streams its tracks with libvorbisfile. libogg's probe of the integer sizes
# cannot read emscripten's output, so the sizes of wasm32 are given.
build_library ogg libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
  -DHAVE_INT16_SIZE=TRUE -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=TRUE -DUINT16_SIZE=2 \
  -DHAVE_INT32_SIZE=TRUE -DINT32_SIZE=4 -DHAVE_UINT32_SIZE=TRUE -DUINT32_SIZE=4 \
  -DHAVE_INT64_SIZE=TRUE -DINT64_SIZE=8 -DHAVE_SHORT_SIZE=TRUE -DSHORT_SIZE=2 -DHAVE_INT_SIZE=TRUE -DINT_SIZE=4 \
  -DHAVE_LONG_SIZE=TRUE -DLONG_SIZE=4 -DHAVE_LONG_LONG_SIZE=TRUE -DLONG_LONG_SIZE=8
build_library vorbis libvorbis -DBUILD_TESTING=OFF
# The link is static, so what libvorbisfile and libvorbis link must be named too; their
# pkg-config files list it as private.
sed -i 's/^Requires.private:/Requires:/' "$prefix/lib/pkgconfig/vorbis.pc" "$prefix/lib/pkgconfig/vorbisfile.pc"
build_library jsoncpp libjsoncpp -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
  -DBUILD_OBJECT_LIBS=OFF -DBUILD_STATIC_LIBS=ON
build_library pugixml pugixml

# SQLite: its source makes the one-file build (sqlite3.c) natively, which emscripten compiles.
if [ ! -f "$stamps/sqlite3" ]; then
  source="$(unpack sqlite3)"
  echo "web: building sqlite3 from $(basename "$source")"
  mkdir -p "$deps/build/sqlite3"
  if ! (cd "$deps/build/sqlite3" && "$source/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1 &&
        emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
        emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o); then
    echo "web: building sqlite3 failed (logs in $deps/build/sqlite3)" >&2
    exit 1
  fi
  cp "$deps/build/sqlite3/sqlite3.h" "$deps/build/sqlite3/sqlite3ext.h" "$prefix/include/"
  touch "$stamps/sqlite3"
fi

# SDL2's image, ttf and mixer install no pkg-config files in a static build: the game's CMake
# finds them through these.
for lib in SDL2_image SDL2_ttf SDL2_mixer; do
  requires="sdl2"
  [ "$lib" = SDL2_ttf ] && requires="sdl2 freetype2"
  cat > "$prefix/lib/pkgconfig/$lib.pc" <<PC
prefix=$prefix
Name: $lib
Description: $lib for the browser build
Version: 2
Requires: $requires
Libs: -L\${prefix}/lib -l${lib}
Cflags: -I\${prefix}/include/SDL2
PC
done

# --- 4. the page's data: the native assets and the fonts with their licences ---
bundle="$out/bundle"
rm -rf "$bundle"
mkdir -p "$bundle/fonts"
cp -r build-play/assets "$bundle/assets"
# The page downloads every file before it starts, so its sounds and its JPEG pictures are made
# again smaller than the desktop's (a phone's speaker and screen lose little by it); the PNG
# pictures keep their exact pixels and are only deflated again at the best level.
web_sound_quality="${HEARTH_WEB_SOUND_QUALITY:--0.1}"
web_jpeg_quality="${HEARTH_WEB_JPEG_QUALITY:-50}"
rm -rf "$bundle/assets/music"
build-play/tools/sounds/sounds --out "$bundle/assets/music" --tunes assets/tunes --quality "$web_sound_quality" >/dev/null
build-play/tools/pictures/pictures --out "$bundle/assets" --data build-play/assets --only '*.jpg' \
  --jpeg-quality "$web_jpeg_quality" >/dev/null
/usr/bin/python3 web/deflate_pngs.py "$bundle/assets"
font_file() { fc-match -f '%{file}' "$1"; }
for wanted in "Liberation Sans" "Liberation Sans:bold" "Comic Neue"; do
  file="$(font_file "$wanted")"
  [ -f "$file" ] || { echo "web: no font file for $wanted" >&2; exit 1; }
  cp "$file" "$bundle/fonts/"
done
# The Chinese face is 5 MB whole: the page ships the characters of the game's own texts and the
# 3755 common characters of GB 2312's first level (for names typed in Chinese), about 0.7 MB.
cjk="$(font_file "WenQuanYi Micro Hei")"
[ -f "$cjk" ] || { echo "web: no font file for WenQuanYi Micro Hei" >&2; exit 1; }
/usr/bin/python3 - "$root" "$out/cjk-characters.txt" <<'PY'
import pathlib, sys
root, out = pathlib.Path(sys.argv[1]), sys.argv[2]
chars = set()
for row in range(0xB0, 0xD8):
    for column in range(0xA1, 0xFF):
        try:
            chars.add(bytes([row, column]).decode("gb2312"))
        except UnicodeDecodeError:
            pass
for folder in ("assets", "Classes", "desktop"):
    for path in (root / folder).rglob("*"):
        if path.is_file() and path.suffix in (".txt", ".json", ".plist", ".csv", ".cpp", ".h", ".md"):
            chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x2E80)
pathlib.Path(out).write_text("".join(sorted(chars)), encoding="utf-8")
PY
/usr/bin/python3 -m fontTools.subset "$cjk" --font-number=0 --text-file="$out/cjk-characters.txt" \
  --unicodes=U+0020-007E,U+00A0-00FF,U+2000-206F,U+3000-303F,U+FF00-FFEF --no-hinting \
  --output-file="$bundle/fonts/wqy-microhei-subset.ttf" 2>/dev/null
for package in fonts-liberation fonts-comic-neue fonts-wqy-microhei; do
  cp "/usr/share/doc/$package/copyright" "$bundle/fonts/$package.copyright"
done

# The page is linked again only when the bundle's contents changed (see web/CMakeLists.txt).
manifest="$bundle.manifest"
(cd "$bundle" && find . -type f -print0 | sort -z | xargs -0 md5sum) > "$manifest.new"
if cmp -s "$manifest.new" "$manifest"; then rm "$manifest.new"; else mv "$manifest.new" "$manifest"; fi

# --- 5. the game ---
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
# emscripten's JavaScript passes need Debian's node modules (acorn), which a node that is not
# Debian's own does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DHEARTH_WEB_BUNDLE=$bundle" \
  -DHEARTH_WERROR="${HEARTH_WERROR:-OFF}" >/dev/null
cmake --build "$out/game" -j "$jobs"
for file in hearth.html hearth.js hearth.wasm hearth.data; do cp "$out/game/web/$file" "$out/$file"; done
echo "web: built $out/hearth.html:"
for file in hearth.html hearth.js hearth.wasm hearth.data; do
  printf '  %-12s %9d bytes, %9d gzipped\n' "$file" "$(stat -c %s "$out/$file")" "$(gzip -9c "$out/$file" | wc -c)"
done

case "$mode" in
  serve)
    echo "web: serving $out on http://127.0.0.1:$port/hearth.html (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out" ;;
  test)
    exec bash tests/web/run.sh "$out" ;;
esac
