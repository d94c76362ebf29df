#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan (or $QOR_ASAN_DIR) and runs the whole ctest there, the same
# way every time: the leak suppressions of cmake/lsan.supp, every report
# fatal, -j${QOR_JOBS:-6}. Arguments after the options go to ctest
# (e.g. scripts/sanitize.sh -R dfaccess). --build-only skips ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QOR_ASAN_DIR:-build-asan}
jobs=${QOR_JOBS:-6}
build_only=0
if [ "${1:-}" = "--build-only" ]; then build_only=1; shift; fi
./scripts/deps.sh
# Warnings are the plain build's gate (CI); the instrumented code makes GCC
# warn of paths that cannot run, so they stay warnings here unless asked.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOR_SANITIZE=ON -DQOR_WERROR="${QOR_WERROR:-OFF}" >/dev/null
cmake --build "$build" -- -j"$jobs"
[ "$build_only" -eq 1 ] && exit 0
here=$(pwd)
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/cmake/lsan.supp:print_suppressions=0
ctest --test-dir "$build" -j"$jobs" --output-on-failure "$@"
