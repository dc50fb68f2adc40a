#!/usr/bin/env bash
# The test run behind `make test`: the sanitizer build's tests, then the extra checks.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs"

# ThreadSanitizer: only the programs with threaded suites (names ending in ThreadTest), built with g++.
tsan_targets=$(grep -l 'ThreadTest' tests/*/*.cpp 2>/dev/null | cut -d/ -f2 | sort -u | sed 's/^/test_/' || true)
if [ -n "$tsan_targets" ]; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNFELL_TSAN=ON -DQUARNFELL_BENCH=OFF \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
  # shellcheck disable=SC2086
  cmake --build build/tsan -j "${JOBS:-4}" --target $tsan_targets
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build/tsan -R 'ThreadTest' --output-on-failure -j "$jobs"
fi
