#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
ctest --test-dir "${QOR_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
