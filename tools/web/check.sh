#!/usr/bin/env bash
# Checks the browser build (tools/web/build.sh first) in the system's headless Chromium
# (tools/web/check.js says what): the first run, input scripts replayed as real touches
# against NATIVE's headless runs, resizes, the stored settings across reloads, and that
# the page asks for nothing. Pictures and dumps go to build/web-check/.
#
#   tools/web/check.sh [NATIVE_PLAYHOUSE]     # e.g. build/test/playhouse
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
playhouse_install chromium nodejs
command -v npm >/dev/null || playhouse_install npm
# chrome-remote-interface (npm): a DevTools client that never downloads a browser.
[ -d tools/web/node_modules/chrome-remote-interface ] || npm ci --prefix tools/web --no-audit --no-fund >/dev/null
timeout 900 node tools/web/check.js build/web build/web-check ${1:+"$1"}
