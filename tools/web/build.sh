#!/usr/bin/env bash
# Builds Playhouse for the browser (WebAssembly) into build/web/: index.html,
# playhouse.js, playhouse.wasm and playhouse.data (the shipped assets).
#
# Everything comes from Debian: Emscripten, and the libraries (SDL2, SDL2_image,
# SDL2_mixer, SDL2_ttf, FreeType, Box2D) built from Debian's source packages
# (apt-get source), never from Emscripten's own ports, which download from the
# internet. The built libraries are kept in ${XDG_CACHE_HOME:-$HOME/.cache}/playhouse-web
# (or $PLAYHOUSE_WEB_CACHE), so a second build only rebuilds the game.
#
#   tools/web/build.sh            # then: python3 -m http.server -b 127.0.0.1 -d build/web 8000
#   tools/web/build.sh --prepare  # only what needs the network: Debian's packages and sources,
#                                 # the checker's npm package; exit 1 if any cannot be had
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
source tools/setup.sh

cache=${PLAYHOUSE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/playhouse-web}
prefix=$cache/prefix
jobs=${PLAYHOUSE_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# Debian's source entries beside the machine's package entries (same archive).
sources_file=/etc/apt/sources.list.d/playhouse-deb-src.sources
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding Debian's source entries: $sources_file"
  uris=$(grep -h "^URIs:" /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d' ' -f2-)
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${uris:-http://deb.debian.org/debian}" "$(. /etc/os-release; echo "$VERSION_CODENAME")" \
    "$(. /etc/os-release; echo "$VERSION_CODENAME")" | $sudo tee "$sources_file" >/dev/null
  $sudo apt-get update -q
fi

# Emscripten and what it runs with (node-acorn: its JavaScript optimizer; when
# node comes from elsewhere it still finds Debian's modules through NODE_PATH).
playhouse_install emscripten node-acorn dpkg-dev cmake ninja-build python3 fonts-comic-neue chromium nodejs
# npm comes with some builds of node (which then refuse Debian's npm package).
command -v npm >/dev/null || playhouse_install npm
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

mkdir -p "$cache/src" "$prefix"
fetch() {  # fetch PACKAGE: unpacks Debian's source of PACKAGE once, prints its folder
  local pkg=$1 dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -q "$pkg" >/dev/null)
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  fi
  echo "$dir"
}

if [ "${1:-}" = "--prepare" ]; then
  for pkg in libsdl2 libsdl2-image libsdl2-mixer freetype libsdl2-ttf box2d nlohmann-json3; do
    [ -f "$prefix/.built-$pkg" ] || [ -n "$(fetch "$pkg")" ] || { echo "no source of $pkg"; exit 1; }
  done
  # chrome-remote-interface (npm): a DevTools client that never downloads a browser.
  [ -d tools/web/node_modules/chrome-remote-interface ] || npm ci --prefix tools/web --no-audit --no-fund >/dev/null
  exit 0
fi

library() {  # library PACKAGE CMAKE-ARGS...: builds and installs PACKAGE into the cache once
  local pkg=$1; shift
  local stamp="$prefix/.built-$pkg"
  [ -f "$stamp" ] && return 0
  local dir start
  dir=$(fetch "$pkg")
  start=$(date +%s)
  echo "Building $pkg for WebAssembly ($dir)"
  rm -rf "$cache/build/$pkg"
  emcmake cmake -S "$dir" -B "$cache/build/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build-$pkg.log" 2>&1 || { tail -30 "$cache/build-$pkg.log"; return 1; }
  cmake --build "$cache/build/$pkg" -j "$jobs" >>"$cache/build-$pkg.log" 2>&1 || { tail -30 "$cache/build-$pkg.log"; return 1; }
  cmake --install "$cache/build/$pkg" >>"$cache/build-$pkg.log" 2>&1 || { tail -30 "$cache/build-$pkg.log"; return 1; }
  echo "  $pkg: $(( $(date +%s) - start )) s"
  touch "$stamp"
}

library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
library libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
# PNG is read by stb_image, yet the installed package description still asks for libpng.
sed -i 's/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(FALSE AND SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
library libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF
library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
library libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The picture checks inflate a PNG's data with zlib before any decoder sees it. Debian's
# source lacks what zlib's own CMake build asks for on every platform: its C files, directly.
# Its names get zlib's own "z_" prefix (and its message table one of ours): FreeType carries a
# zlib of its own with the plain names.
if [ ! -f "$prefix/.built-zlib-prefixed" ]; then
  zdir=$(fetch zlib)
  echo "Building zlib for WebAssembly ($zdir)"
  rm -rf "$cache/build/zlib" && mkdir -p "$cache/build/zlib" "$prefix/lib" "$prefix/include"
  # The sources are copied beside the prefixed zconf.h: zlib.h includes "zconf.h" from its own
  # folder first, and Debian's source ships an unprefixed one there.
  (cd "$cache/build/zlib" && cp "$zdir"/*.c "$zdir"/*.h . &&
    { echo '#define Z_PREFIX 1'; cat "$zdir/zconf.h.in"; } > zconf.h &&
    for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
      emcc -O2 -I. -Dz_errmsg=playhouse_z_errmsg -c "$c.c" -o "$c.o" || exit 1
    done && rm -f "$prefix/lib/libz.a" && emar rcs "$prefix/lib/libz.a" ./*.o) >"$cache/build-zlib.log" 2>&1 ||
    { tail -30 "$cache/build-zlib.log"; exit 1; }
  cp "$zdir/zlib.h" "$cache/build/zlib/zconf.h" "$prefix/include/"
  touch "$prefix/.built-zlib-prefixed"
fi
library box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
library nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON

# The game: the same sources, the tests and benchmarks left out.
start=$(date +%s)
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPLAYHOUSE_TESTS=OFF -DPLAYHOUSE_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build build/web-cmake -j "$jobs"
mkdir -p build/web
cp build/web-cmake/playhouse.{js,wasm,data} tools/web/index.html build/web/
echo "Game built in $(( $(date +%s) - start )) s: build/web/index.html"
du -cb build/web/* | tail -1
