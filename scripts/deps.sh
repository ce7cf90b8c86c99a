#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Only touches apt when something is missing, so running it twice is cheap.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libasio-dev libcurl4-openssl-dev libcli11-dev libfontconfig-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libbox2d-dev libchipmunk-dev
  fonts-dejavu-core fonts-wqy-microhei
)
# The machine image ships Node.js with its own npm; only fall back to Debian's when absent.
if ! command -v npm >/dev/null 2>&1; then packages+=(nodejs npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The test game server is a small Node app; its packages are pinned by its lock file.
peer="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/peer"
if [ -f "$peer/package.json" ] && [ ! -d "$peer/node_modules" ]; then
  echo "deps: installing the test peer's npm packages"
  (cd "$peer" && if [ -f package-lock.json ]; then npm ci --no-audit --no-fund --silent; else npm install --no-audit --no-fund --silent; fi)
fi
