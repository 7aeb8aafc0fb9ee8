#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, skipping what is already
# there. Runs apt-get directly as root and through sudo otherwise. The last group serves the
# checks and the designers' tools: the virtual X server and its input and picture tools, Pillow
# for the picture checks, matplotlib for vorpel-sim --plot, Tiled, which opens the area maps, and
# rsvg-convert, which renders the art scripts' drawings in tools/art/.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git tzdata ccache
    libsqlite3-dev picojson-dev libcurl4-openssl-dev libpugixml-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev fonts-vlgothic
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    clang clang-format libclang-rt-14-dev
    xvfb xauth xdotool x11-apps python3-pil python3-matplotlib tiled
    librsvg2-bin
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
