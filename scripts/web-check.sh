#!/usr/bin/env bash
# The browser check: plays the site scripts/web.sh --build made in Debian's Chromium, headless, as
# a phone with a touch screen. Makes a desktop save with the tutorial done and residents living
# (BUILD_DIR's vorpel, autoplayed headless), installs the check's driver (playwright-core, locked
# in web/package-lock.json) when it is missing and runs web/check/browser-check.mjs, which serves
# the site on 127.0.0.1 and plays it. The pictures of the phone screen and the figures (first
# frame, bytes before it, frame rate) go to BUILD_DIR/web-check/. scripts/test.sh runs it last.
# Usage: scripts/web-check.sh SITE_DIR BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."

site=${1:?usage: scripts/web-check.sh SITE_DIR BUILD_DIR}
build_dir=${2:?usage: scripts/web-check.sh SITE_DIR BUILD_DIR}
game="$build_dir/bin/vorpel"
out="$build_dir/web-check"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "web-check: $1" >&2
    exit 1
}

[ -f "$site/index.html" ] || fail "no site in $site (scripts/web.sh --build $site makes it)"

if ! timeout 300 "$game" --headless --skip-tutorial --autoplay --seconds 120 \
    --data-dir "$work/desktop" >"$work/desktop.log" 2>&1; then
    tail -n 20 "$work/desktop.log" >&2
    fail "the desktop game did not make the save the main screen starts from"
fi

# npm ci once, and again whenever the locked version of the driver is not the one installed.
driver_wanted=$(node -p 'require("./web/package-lock.json").packages["node_modules/playwright-core"].version')
driver_installed=$(node -p 'require("./web/node_modules/playwright-core/package.json").version' \
    2>/dev/null || true)
if [ "$driver_wanted" != "$driver_installed" ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error) >"$work/npm.log" 2>&1 || {
        cat "$work/npm.log" >&2
        fail "the check's driver could not be installed (npm ci in web/)"
    }
fi

timeout -k 10 600 node web/check/browser-check.mjs "$site" "$out" "$work/desktop/vorpel.db" ||
    fail "the browser check failed; the pictures it took are in $out/"
