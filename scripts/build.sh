#!/usr/bin/env bash
# Configures and builds the suite in ./build (or $QOR_BUILD_DIR).
# QOR_WERROR=ON makes compiler warnings errors and QOR_NO_DEBUG_INFO=ON
# leaves debug information out (the CI build sets both); unset, the build
# folder keeps what it was configured with (OFF in a new one).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=${QOR_BUILD_DIR:-build}
# These are passed only when they are set, so that a build folder keeps the
# choice it was configured with (flipping one would rebuild everything).
options=()
[ -n "${QOR_WERROR:-}" ] && options=(-DQOR_WERROR="$QOR_WERROR")
[ -n "${QOR_NO_DEBUG_INFO:-}" ] && options+=(-DQOR_NO_DEBUG_INFO="$QOR_NO_DEBUG_INFO")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${options[@]}" "$@" >/dev/null
cmake --build "$build"
