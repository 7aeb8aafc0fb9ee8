#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_image, SDL2_ttf with FreeType, SDL2_mixer,
# SQLite, pugixml, picojson) with emscripten from Debian's source packages, once, into a cache
# outside the checkout: ~/.cache/vorpel-web/<key>/prefix, the key made from the emscripten
# version, the source packages' versions and this script, so a new version of any builds afresh.
# Prints the prefix on its last line. Needs the deb-src list and the tools scripts/web.sh installs.
# Usage: web/build-deps.sh
set -euo pipefail

cache_root=${VORPEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorpel-web}
jobs=$(nproc)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

source_packages=(libsdl2 libsdl2-image libsdl2-ttf freetype libsdl2-mixer sqlite3 pugixml picojson)

# The .dsc name apt-get source would fetch, which names the package's version.
dsc_of() {
    apt-get source --print-uris -qq "$1" | grep -o "'[^']*\.dsc'" | sed -n 1p | tr -d "'" |
        xargs -r basename
}

# sed reads to the end: with head, emcc could write into a closed pipe and fail the script.
emcc_version=$(emcc --version | sed -n 1p)
recipe=$(sha256sum "$0" | cut -c1-16)
key_text="$emcc_version $recipe"
for package in "${source_packages[@]}"; do
    dsc=$(dsc_of "$package")
    if [ -z "$dsc" ]; then
        echo "build-deps: no source package $package (is the deb-src list in place?)" >&2
        exit 1
    fi
    key_text+=" $dsc"
done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
root="$cache_root/$key"
prefix="$root/prefix"
if [ -f "$root/complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "build-deps: building the browser libraries into $root (once per version set)" >&2
rm -rf "$root"
mkdir -p "$root/src" "$root/build" "$prefix/include" "$prefix/lib"
printf '%s\n' "$key_text" >"$root/versions.txt"

# Unpacks one source package into src/ and prints its folder.
fetch_source() {
    local package=$1
    mkdir -p "$root/src/$package"
    (cd "$root/src/$package" && apt-get source -qq "$package" >/dev/null 2>&1) || {
        echo "build-deps: apt-get source $package failed" >&2
        return 1
    }
    find "$root/src/$package" -mindepth 1 -maxdepth 1 -type d | sed -n 1p
}

# Configures, builds and installs one CMake project into the prefix, statically, without threads.
cmake_install() {
    local name=$1 source=$2
    shift 2
    emcmake cmake -S "$source" -B "$root/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$root/build/$name.log" 2>&1 ||
        { tail -n 40 "$root/build/$name.log" >&2; return 1; }
    cmake --build "$root/build/$name" --parallel "$jobs" >>"$root/build/$name.log" 2>&1 ||
        { tail -n 40 "$root/build/$name.log" >&2; return 1; }
    cmake --install "$root/build/$name" >>"$root/build/$name.log" 2>&1
    echo "build-deps: $name done" >&2
}

build_sdl2() {
    cmake_install sdl2 "$(fetch_source libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

build_sdl2_libraries() {
    local image ttf mixer
    image=$(fetch_source libsdl2-image)
    ttf=$(fetch_source libsdl2-ttf)
    mixer=$(fetch_source libsdl2-mixer)
    # PNG and JPEG through the bundled stb_image, SVG through nanosvg: no other image library.
    cmake_install sdl2-image "$image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
        -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
        -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    # The game draws Latin and Japanese text, which FreeType lays out without HarfBuzz.
    cmake_install sdl2-ttf "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
        -DSDL2TTF_HARFBUZZ=OFF
    # The game's sounds are MP3, decoded by the bundled dr_mp3.
    cmake_install sdl2-mixer "$mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
        -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_CMD=OFF
}

build_freetype() {
    cmake_install freetype "$(fetch_source freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# Debian's SQLite source is the canonical tree; its amalgamation is generated natively (tclsh)
# and then compiled for the browser without threads or extension loading.
build_sqlite() {
    local source
    source=$(fetch_source sqlite3)
    mkdir -p "$root/build/sqlite"
    (cd "$root/build/sqlite" && "$source/configure" >configure.log 2>&1 &&
        make sqlite3.c >make.log 2>&1) || { echo "build-deps: the SQLite amalgamation failed" >&2; return 1; }
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$root/build/sqlite/sqlite3.c" -o "$root/build/sqlite/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$root/build/sqlite/sqlite3.o"
    cp "$root/build/sqlite/sqlite3.h" "$root/build/sqlite/sqlite3ext.h" "$prefix/include/"
    echo "build-deps: sqlite done" >&2
}

build_pugixml() {
    cmake_install pugixml "$(fetch_source pugixml)" -DPUGIXML_BUILD_TESTS=OFF
}

install_picojson() {
    cp "$(fetch_source picojson)/picojson.h" "$prefix/include/"
}

# SDL2 comes first (the SDL libraries need it); FreeType and SDL2 build side by side, as do the
# others, since each spends most of its time in configure checks on one core.
build_sdl2 &
sdl2_job=$!
build_freetype &
freetype_job=$!
build_sqlite &
sqlite_job=$!
(build_pugixml && install_picojson) &
pugixml_job=$!
wait "$sdl2_job"
wait "$freetype_job"
build_sdl2_libraries
wait "$sqlite_job"
wait "$pugixml_job"

touch "$root/complete"
echo "$prefix"
