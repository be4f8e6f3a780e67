#!/usr/bin/env bash
# Builds the browser (WebAssembly) version of the game.
#
#   1. installs Debian's emscripten (with Debian's LLVM) and the host tools;
#   2. fetches the libraries' Debian source packages (`apt-get source`) through
#      a private apt configuration whose deb-src entries are derived from this
#      machine's own apt sources;
#   3. builds each library once, as a static wasm library, into a cache folder
#      outside the repository (FISH_WEB_CACHE, default ~/.cache/fishgame-web);
#   4. builds the game into build/web (unless --libs-only).
#
# Idempotent: a library whose stamp file is in the cache is not built again;
# delete the cache folder (or its stamps/NAME) to rebuild one.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

LIBS_ONLY=0
for arg in "$@"; do
  case "$arg" in
  --libs-only) LIBS_ONLY=1 ;;
  *)
    echo "build-web: unknown option $arg (known: --libs-only)" >&2
    exit 2
    ;;
  esac
done

CACHE="${FISH_WEB_CACHE:-$HOME/.cache/fishgame-web}"
PREFIX="$CACHE/prefix"
SRC="$CACHE/src"
WORK="$CACHE/build"
STAMPS="$CACHE/stamps"
LOGS="$CACHE/logs"
JOBS="${JOBS:-$(nproc)}"
# Emscripten's JavaScript tools need Debian's node modules (node-acorn and
# friends), which a Node.js from elsewhere does not search by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's emscripten ships its system libraries prebuilt in a frozen cache;
# ours only holds the libraries built here.
mkdir -p "$PREFIX" "$SRC" "$WORK" "$STAMPS" "$LOGS"

say() { echo "build-web: $*"; }

# --- 1. packages ------------------------------------------------------------
# command:package; a command already on PATH (from any source) is enough.
TOOLS=(emcc:emscripten dpkg-source:dpkg-dev cmake:cmake ninja:ninja-build
  pkg-config:pkg-config python3:python3 tclsh:tcl chromium:chromium npm:npm)
missing=()
for t in "${TOOLS[@]}"; do
  command -v "${t%%:*}" >/dev/null 2>&1 || missing+=("${t#*:}")
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# The desktop content generators run on the host; their packages too.
./scripts/install-deps.sh >/dev/null

# --- 2. source list derived from this machine's apt configuration -----------
APTDIR="$CACHE/apt"
mkdir -p "$APTDIR/sources.list.d" "$APTDIR/lists/partial" "$APTDIR/archives/partial"
derive_sources() {
  # deb822 files: every stanza of Types "deb" also gets "deb-src".
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$f"
    echo
  done >"$APTDIR/sources.list.d/derived.sources"
  # one-line files: every "deb ..." line also as "deb-src ...".
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -e "$f" ] || continue
      sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f"
    done
  } >"$APTDIR/sources.list"
}
APT_OPTS=(-o "Dir::Etc::SourceList=$APTDIR/sources.list"
  -o "Dir::Etc::SourceParts=$APTDIR/sources.list.d"
  -o "Dir::State::Lists=$APTDIR/lists"
  -o "Dir::Cache::Archives=$APTDIR/archives"
  -o "APT::Sandbox::User=root")
if [ ! -e "$STAMPS/apt-lists" ]; then
  say "deriving deb-src entries from /etc/apt"
  derive_sources
  apt-get "${APT_OPTS[@]}" update -qq
  touch "$STAMPS/apt-lists"
fi

# fetch SRCPKG: unpacks the Debian source package once; prints its folder.
fetch() {
  local pkg="$1" dir
  dir="$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1 || true)"
  if [ -z "$dir" ]; then
    mkdir -p "$SRC/$pkg"
    (cd "$SRC/$pkg" && apt-get "${APT_OPTS[@]}" source -qq "$pkg" >"$LOGS/$pkg.fetch.log" 2>&1) || {
      echo "build-web: apt-get source $pkg failed, see $LOGS/$pkg.fetch.log" >&2
      exit 1
    }
    dir="$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  fi
  echo "$dir"
}

EMCMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  )
# pkg-config looks only at the wasm libraries, and only in the wasm builds:
# the host build (content generators) keeps the machine's own.
WASM_ENV=(env "PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig" PKG_CONFIG_PATH=)

# cmake_lib NAME SRCPKG [cmake options...]: fetch, configure, build, install.
N_LIBS=14
I_LIB=0
cmake_lib() {
  local name="$1" pkg="$2"
  shift 2
  I_LIB=$((I_LIB + 1))
  if [ -e "$STAMPS/$name" ]; then
    say "[$I_LIB/$N_LIBS] $name: cached ($(cat "$STAMPS/$name"))"
    return
  fi
  local dir
  dir="$(fetch "$pkg")"
  say "[$I_LIB/$N_LIBS] $name: building $(basename "$dir")"
  rm -rf "$WORK/$name"
  {
    "${WASM_ENV[@]}" emcmake cmake -S "$dir" -B "$WORK/$name" "${EMCMAKE_COMMON[@]}" "$@" &&
      cmake --build "$WORK/$name" -j "$JOBS" &&
      cmake --install "$WORK/$name"
  } >"$LOGS/$name.log" 2>&1 || {
    echo "build-web: $name failed, see $LOGS/$name.log" >&2
    tail -n 20 "$LOGS/$name.log" >&2
    exit 1
  }
  basename "$dir" >"$STAMPS/$name"
}

# zlib: Debian's tree lacks a file its CMake list names; its configure works.
zlib_lib() {
  I_LIB=$((I_LIB + 1))
  if [ -e "$STAMPS/zlib" ]; then
    say "[$I_LIB/$N_LIBS] zlib: cached ($(cat "$STAMPS/zlib"))"
    return
  fi
  local dir
  dir="$(fetch zlib)"
  say "[$I_LIB/$N_LIBS] zlib: building $(basename "$dir")"
  rm -rf "$WORK/zlib"
  cp -a "$dir" "$WORK/zlib"
  (cd "$WORK/zlib" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$PREFIX" &&
    emmake make -j "$JOBS" libz.a && emmake make install) >"$LOGS/zlib.log" 2>&1 || {
    echo "build-web: zlib failed, see $LOGS/zlib.log" >&2
    tail -n 20 "$LOGS/zlib.log" >&2
    exit 1
  }
  basename "$dir" >"$STAMPS/zlib"
}

# SQLite's Debian source is the full tree: its configure makes the
# amalgamation with the host's tclsh, which is then compiled for wasm here.
sqlite_lib() {
  I_LIB=$((I_LIB + 1))
  if [ -e "$STAMPS/sqlite3" ]; then
    say "[$I_LIB/$N_LIBS] sqlite3: cached ($(cat "$STAMPS/sqlite3"))"
    return
  fi
  local dir
  dir="$(fetch sqlite3)"
  say "[$I_LIB/$N_LIBS] sqlite3: building $(basename "$dir")"
  rm -rf "$WORK/sqlite3"
  mkdir -p "$WORK/sqlite3"
  {
    cd "$WORK/sqlite3" &&
      "$dir/configure" --disable-tcl --disable-readline --disable-threadsafe \
        --disable-load-extension >/dev/null &&
      make -j "$JOBS" sqlite3.c &&
      emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
        -DSQLITE_ENABLE_COLUMN_METADATA -c sqlite3.c -o sqlite3.o &&
      emar rcs libsqlite3.a sqlite3.o &&
      mkdir -p "$PREFIX/lib/pkgconfig" "$PREFIX/include" &&
      cp libsqlite3.a "$PREFIX/lib/" && cp sqlite3.h "$PREFIX/include/"
  } >"$LOGS/sqlite3.log" 2>&1 || {
    echo "build-web: sqlite3 failed, see $LOGS/sqlite3.log" >&2
    tail -n 20 "$LOGS/sqlite3.log" >&2
    exit 1
  }
  cd "$ROOT"
  cat >"$PREFIX/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine (wasm)
Version: $(basename "$dir" | sed 's/^sqlite3-//')
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
  basename "$dir" >"$STAMPS/sqlite3"
}

say "libraries into $PREFIX ($JOBS jobs)"
zlib_lib
cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_BUILD_ZLIB=OFF
# libogg reads its type sizes from a compiled probe that CMake cannot read back
# from wasm output; wasm32's sizes are fixed, so they are given.
OGG_SIZES=()
for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  OGG_SIZES+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t#*:}")
done
cmake_lib libogg libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${OGG_SIZES[@]}"
cmake_lib libvorbis libvorbis -DBUILD_TESTING=OFF
cmake_lib freetype freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
cmake_lib harfbuzz harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_BUILD_TESTS=OFF
# The game's backgrounds are JPEG pictures. Type sizes given as for libogg.
cmake_lib libjpeg libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 \
  -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_JPG_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_FREETYPE_SHARED=OFF -DSDL2TTF_HARFBUZZ_SHARED=OFF
cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
sqlite_lib
cmake_lib jsoncpp libjsoncpp -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
  -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=ON
cmake_lib pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
# The SDL add-on libraries install CMake packages only; the game's build finds
# its libraries through pkg-config, so each gets a small .pc file naming its
# static dependencies.
write_pc() {
  local name="$1" libs="$2" requires="$3"
  cat >"$PREFIX/lib/pkgconfig/$name.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name (wasm, static)
Version: 2
Requires: sdl2 $requires
Libs: -L\${libdir} $libs
Cflags: -I\${includedir}/SDL2
PC
}
# The page runs without threads (no cross-origin isolation needed), so no
# library may ask the link for -pthread.
sed -i 's/ -pthread//g' "$PREFIX/lib/pkgconfig/harfbuzz.pc"
write_pc SDL2_image "-lSDL2_image" "libpng16 libjpeg zlib"
write_pc SDL2_ttf "-lSDL2_ttf" "harfbuzz freetype2"
write_pc SDL2_mixer "-lSDL2_mixer" "vorbisfile vorbis ogg"
say "libraries ready"

if [ "$LIBS_ONLY" -eq 1 ]; then exit 0; fi

# --- 4. the game ---------------------------------------------------------------
# Content comes from the desktop build's own generators, run on the host.
say "content: the desktop generators (build/release)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target fish_resources >"$LOGS/content.log" 2>&1 || {
  echo "build-web: content generation failed, see $LOGS/content.log" >&2
  tail -n 20 "$LOGS/content.log" >&2
  exit 1
}
say "game: build/web"
"${WASM_ENV[@]}" emcmake cmake --fresh -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFISH_BUILD_TESTS=OFF -DFISH_BUILD_BENCH=OFF \
  -DFISH_WEB_CONTENT="$ROOT/build/release/Resources" \
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" >"$LOGS/game-configure.log" 2>&1 || {
  echo "build-web: configure failed, see $LOGS/game-configure.log" >&2
  tail -n 20 "$LOGS/game-configure.log" >&2
  exit 1
}
"${WASM_ENV[@]}" cmake --build build/web -j "$JOBS" --target fishgame
say "page: build/web/apps/fishgame.html (serve it: ./run.sh --web)"
