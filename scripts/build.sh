#!/usr/bin/env bash
# Configures and builds the suite in ./build (or $QOR_BUILD_DIR).
# QOR_WERROR=ON makes compiler warnings errors (the CI build sets it); unset,
# the build folder keeps what it was configured with (OFF in a new one).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
build=${QOR_BUILD_DIR:-build}
# QOR_WERROR is passed only when it is set, so that a build folder keeps the
# choice it was configured with (flipping it would rebuild everything).
werror=()
[ -n "${QOR_WERROR:-}" ] && werror=(-DQOR_WERROR="$QOR_WERROR")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${werror[@]}" "$@" >/dev/null
cmake --build "$build"
