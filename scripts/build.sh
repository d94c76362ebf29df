#!/usr/bin/env bash
# Configures and builds the suite in ./build (or $QOR_BUILD_DIR).
# QOR_WERROR=ON makes compiler warnings errors (the CI build sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=${QOR_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOR_WERROR="${QOR_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$build"
