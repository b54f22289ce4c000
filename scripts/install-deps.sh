#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, if any are missing:
# among them the faces its texts are drawn in, Noto Sans CJK (Chinese, Japanese and Korean,
# each region's own face in one collection) and Noto Sans (Latin, Cyrillic, Greek).
# `scripts/install-deps.sh --ci` adds what .ci/run uses beyond that: clang, clang-tidy, clang-format,
# clang's runtime libraries (libFuzzer and the sanitizers, only recommended by clang) and
# appstreamcli. The game's own build never needs those. `scripts/install-deps.sh --web` adds
# Emscripten and Chromium for the browser build and its test, rsvg-convert for the page's PNG
# icons, lame for its MP3 sounds, brotli for its compressed copies, and playwright-core from npm
# into tools/web-test/node_modules (kept out of git).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev libcurl4 nlohmann-json3-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-core xdg-utils
  openssl python3
)
CI_PACKAGES=(clang clang-tidy clang-format libclang-rt-14-dev appstream)
WEB_PACKAGES=(emscripten chromium librsvg2-bin lame brotli)
web=0

case "${1:-}" in
  "") ;;
  --ci) PACKAGES+=("${CI_PACKAGES[@]}") ;;
  --web)
    PACKAGES+=("${WEB_PACKAGES[@]}")
    web=1
    ;;
  *)
    echo "usage: scripts/install-deps.sh [--ci | --web]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

# The browser test's driver lives beside the test, installed by npm's own client.
install_node_packages() {
  [ "$web" -eq 1 ] || return 0
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/tools/web-test"
  [ -d "$dir/node_modules/playwright-core" ] && return 0
  if ! command -v npm >/dev/null 2>&1; then
    echo "The browser test needs npm (Debian's npm package, or Node.js's own) for playwright-core" >&2
    exit 1
  fi
  echo "Installing playwright-core into $dir/node_modules"
  (cd "$dir" && npm install --no-audit --no-fund --no-package-lock >/dev/null)
}

if [ ${#missing[@]} -eq 0 ]; then
  install_node_packages
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "LineUp needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root:  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi

echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}" </dev/null
install_node_packages
