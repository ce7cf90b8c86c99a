#!/usr/bin/env bash
# Installs the Debian packages a build needs; only touches apt when something is missing, so
# running it twice is cheap.
#   scripts/deps.sh game   what building and running the game needs (./run.sh)
#   scripts/deps.sh dev    that and the tests, benchmarks and their peers: GoogleTest, Google
#                          Benchmark, Box2D, Chipmunk, clang-format, clang with its fuzzer
#                          runtime, the npm packages of the test game server and of the game
#                          server (./test.sh, the default)
set -euo pipefail
mode="${1:-dev}"
case "$mode" in
  game | dev) ;;
  *)
    echo "usage: $0 [game|dev]" >&2
    exit 2
    ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libasio-dev libcurl4-openssl-dev libcli11-dev libfontconfig-dev
  fonts-dejavu-core fonts-wqy-microhei
)
if [ "$mode" = dev ]; then
  packages+=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libbox2d-dev libchipmunk-dev
    clang clang-format libclang-rt-14-dev
  )
  # The machine image may ship Node.js with its own npm; only fall back to Debian's when absent.
  if ! command -v npm >/dev/null 2>&1; then packages+=(nodejs npm); fi
fi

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

[ "$mode" = dev ] || exit 0

# The test game server is a small Node app; its packages are pinned by its lock file.
peer="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/peer"
if [ -f "$peer/package.json" ] && [ ! -d "$peer/node_modules" ]; then
  echo "deps: installing the test peer's npm packages"
  (cd "$peer" && if [ -f package-lock.json ]; then npm ci --no-audit --no-fund --silent; else npm install --no-audit --no-fund --silent; fi)
fi

# The game server: its packages are pinned by its lock file too. koffi's native binding comes
# in a package of its own for each platform, so no install script runs and no Node headers are
# needed.
server="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/server"
if [ -f "$server/package-lock.json" ] && [ ! -d "$server/node_modules" ]; then
  echo "deps: installing the game server's npm packages"
  (cd "$server" && npm ci --ignore-scripts --no-audit --no-fund --silent)
fi
