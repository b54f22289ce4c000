#!/usr/bin/env bash
# Builds the browser version into build-web and plays it in headless Chromium (play_test.js):
# login, a Classic 9x9 move, a reload that continues the round. Screenshots land in
# build-web/web-test/. Without Emscripten, Chromium or playwright-core, and no way to install
# them, it says so and skips (exit 0); LINEUP_WEB_TEST=required makes that a failure.
# Usage: tools/web-test/run.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/../.."

JOBS="$(nproc 2>/dev/null || echo 2)"

skip() {
  echo "browser test SKIPPED: $*" >&2
  [ "${LINEUP_WEB_TEST:-}" = required ] && exit 1
  exit 0
}

scripts/install-deps.sh --web || skip "scripts/install-deps.sh --web could not install Emscripten, Chromium and playwright-core"
command -v emcmake >/dev/null || skip "emcmake (Debian's emscripten) is missing"
command -v node >/dev/null || skip "node is missing"
[ -x "${LINEUP_CHROMIUM:-/usr/bin/chromium}" ] || skip "${LINEUP_CHROMIUM:-/usr/bin/chromium} is missing"
[ -d tools/web-test/node_modules/playwright-core ] || skip "playwright-core is not in tools/web-test/node_modules"

if [ "${1:-}" != --no-build ]; then
  export NODE_PATH=/usr/share/nodejs  # Emscripten's tools need Debian's node modules
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DLINEUP_WERROR="${LINEUP_WERROR:-OFF}" >/dev/null
  cmake --build build-web -j "$JOBS"
fi
[ -f build-web/site/index.html ] || { echo "no browser build in build-web/site" >&2; exit 1; }

# The server on a free port.
source tools/web-test/serve_site.sh
start_site_server

# The desktop's headless game, where it is built, plays the challenge the browser plays too.
[ -x build/lineup ] && export LINEUP_DESKTOP="${LINEUP_DESKTOP:-$PWD/build/lineup}"
(cd tools/web-test && node play_test.js "$url" ../../build-web/web-test)
