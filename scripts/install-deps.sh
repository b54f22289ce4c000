#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, if any are missing.
# `scripts/install-deps.sh --ci` adds what .ci/run uses beyond that: clang, clang-tidy,
# clang's runtime libraries (libFuzzer and the sanitizers, only recommended by clang) and
# appstreamcli. The game's own build never needs those.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev libcurl4 nlohmann-json3-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei xdg-utils
  openssl python3
)
CI_PACKAGES=(clang clang-tidy libclang-rt-14-dev appstream)

case "${1:-}" in
  "") ;;
  --ci) PACKAGES+=("${CI_PACKAGES[@]}") ;;
  *)
    echo "usage: scripts/install-deps.sh [--ci]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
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
