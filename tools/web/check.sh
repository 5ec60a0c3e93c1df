#!/usr/bin/env bash
# Checks the browser build (tools/web/build.sh first) in the system's headless Chromium:
# the first room drawn (build/web-check/first-room.png), a real touch stores a setting,
# the setting survives a reload, no exception in the page, no request beyond its own files.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
playhouse_install chromium
# chrome-remote-interface (npm): a DevTools client that never downloads a browser.
[ -d tools/web/node_modules/chrome-remote-interface ] || npm ci --prefix tools/web --no-audit --no-fund >/dev/null
timeout 300 node tools/web/check.js build/web build/web-check
