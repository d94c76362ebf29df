#!/usr/bin/env bash
# Configures and builds the suite in ./build (or $QOR_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=${QOR_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build"
