#!/usr/bin/env bash
# Every tool answers --help with its options on standard output and exits 0, and vorpel-view
# refuses a picture name it would not write in that format.
# Usage: scripts/smoke/05-help.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 05-help "$@"
for tool in vorpel vorpel-master vorpel-sim vorpel-view; do
    if ! help=$("$build_dir/bin/$tool" --help); then
        fail "$tool --help did not exit 0"
    fi
    if ! grep -q "^usage: $tool" <<<"$help" || ! grep -q -- "--help" <<<"$help"; then
        fail "$tool --help printed no usage with its options:
$help"
    fi
done

if SDL_VIDEODRIVER=dummy "$build_dir/bin/vorpel-view" assets/csb/header.csb --design 960x220 \
    --out "$work/header.jpg" 2>/dev/null; then
    fail "vorpel-view wrote header.jpg, which it can only write as PNG"
fi
test ! -e "$work/header.jpg"
echo "05-help: every tool answers --help; vorpel-view refuses a .jpg picture"
