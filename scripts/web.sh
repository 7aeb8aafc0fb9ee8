#!/usr/bin/env bash
# The browser build: installs what is missing from Debian (emscripten, the tools that build the
# libraries from Debian's source packages and a deb-src list for them, Chromium and its driver for
# the browser check), builds the libraries once into ~/.cache/vorpel-web (web/build-deps.sh),
# builds the game with emscripten into build/web, puts the site together (web/make_site.py) and
# serves it on 127.0.0.1, printing the URL. With --build DIR it puts the site into DIR (index.html
# and everything it loads) and stops there.
# Usage: scripts/web.sh [--port PORT]    build and serve (port 8080 unless given; 0: any free one)
#        scripts/web.sh --build DIR      build the site into DIR without serving it
set -euo pipefail
cd "$(dirname "$0")/.."

site_dir=build/web/site
port=8080
serve=1
while [ $# -gt 0 ]; do
    case "$1" in
    --build)
        site_dir=${2:?--build needs a folder}
        serve=0
        shift 2
        ;;
    --port)
        port=${2:?--port needs a number}
        shift 2
        ;;
    *)
        echo "usage: scripts/web.sh [--port PORT] | --build DIR" >&2
        exit 2
        ;;
    esac
done

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

font=/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
packages=(
    build-essential cmake dpkg-dev emscripten tcl python3 python3-pil brotli fonts-vlgothic
    chromium chromium-driver
)
# The machine's own node and npm serve as they are; Debian's come only when there are none.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# apt-get source needs the source lists: a deb-src twin of every Debian list there is.
if ! apt-get source --print-uris -qq libsdl2 2>/dev/null | grep -q '\.dsc'; then
    sources=/etc/apt/sources.list.d/vorpel-web-deb-src.sources
    echo "web: adding Debian's source lists ($sources)"
    {
        for list in /etc/apt/sources.list.d/*.sources; do
            [ -e "$list" ] && [ "$list" != "$sources" ] && grep -q "debian" "$list" &&
                sed 's/^Types: deb$/Types: deb-src/' "$list" && echo
        done
        if [ -f /etc/apt/sources.list ]; then
            grep -E '^deb ' /etc/apt/sources.list | grep debian | while read -r _ rest; do
                printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' \
                    "$(echo "$rest" | awk '{print $1}')" "$(echo "$rest" | awk '{print $2}')" \
                    "$(echo "$rest" | cut -d' ' -f3-)"
            done
        fi
    } | "${as_root[@]}" tee "$sources" >/dev/null
    "${as_root[@]}" apt-get update -qq
fi

# Debian puts emscripten's JavaScript modules where this machine's node does not look.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
prefix=$(web/build-deps.sh | tail -n 1)

build_tree=build/web
mkdir -p build
emcmake cmake -S . -B "$build_tree" -DCMAKE_BUILD_TYPE=Release -DVORPEL_WERROR=ON \
    -DVORPEL_WEB_PREFIX="$prefix" >"$build_tree.log" 2>&1 ||
    { tail -n 30 "$build_tree.log" >&2; exit 1; }
cmake --build "$build_tree" --parallel "$(nproc)" >>"$build_tree.log" 2>&1 ||
    { grep -E "error|Error" "$build_tree.log" | tail -n 30 >&2; exit 1; }
/usr/bin/python3 web/make_site.py --module "$build_tree/bin" --assets assets --font "$font" \
    --out "$site_dir"
echo "web: the site is in $site_dir"

if [ "$serve" -eq 1 ]; then
    exec node web/serve.mjs "$site_dir" "$port"
fi
