#!/usr/bin/env bash
# Every tool answers --help with its options on standard output and exits 0, and vorpel-view
# refuses a picture name it would not write in that format.
# Usage: scripts/smoke/05-help.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=$1
for tool in vorpel vorpel-master vorpel-sim vorpel-view; do
    if ! help=$("$build_dir/bin/$tool" --help); then
        echo "05-help: $tool --help did not exit 0" >&2
        exit 1
    fi
    if ! grep -q "^usage: $tool" <<<"$help" || ! grep -q -- "--help" <<<"$help"; then
        echo "05-help: $tool --help printed no usage with its options:" >&2
        echo "$help" >&2
        exit 1
    fi
done

picture=$(mktemp -d)
trap 'rm -rf "$picture"' EXIT
if SDL_VIDEODRIVER=dummy "$build_dir/bin/vorpel-view" assets/csb/header.csb --design 960x220 \
    --out "$picture/header.jpg" 2>/dev/null; then
    echo "05-help: vorpel-view wrote header.jpg, which it can only write as PNG" >&2
    exit 1
fi
test ! -e "$picture/header.jpg"
echo "05-help: every tool answers --help; vorpel-view refuses a .jpg picture"
