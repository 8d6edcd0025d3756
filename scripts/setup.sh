#!/usr/bin/env bash
# Installs the Debian packages that the build, the application and the tests need.
# Quiet, idempotent, and quick when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev librsvg2-dev
  fonts-liberation2 fonts-noto-color-emoji
  libbox2d-dev libopenal-dev libsndfile1-dev libmpv-dev
  nlohmann-json3-dev nettle-dev libcurl4-openssl-dev libsqlite3-dev
  libboost-stacktrace-dev libutf8proc-dev libelf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool libx11-dev
  librsvg2-bin desktop-file-utils appstream dpkg-dev file
  openssl strace imagemagick xfonts-base
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
