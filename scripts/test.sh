#!/usr/bin/env bash
# The test run behind `make test`: the sanitizer build's tests, then the extra checks.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs"

# Fuzzing: every tests/fuzz/*.cpp is a libFuzzer target, built with clang in build/fuzz and run for
# 20 seconds on its own corpus there (seeded from tests/fuzz/seeds/<target> when that exists).
# A crash, a leak or a failed check fails the run.
fuzz_seconds=${FUZZ_SECONDS:-20}
fuzz_targets=()
for source in tests/fuzz/*.cpp; do
  [ -e "$source" ] && fuzz_targets+=("$(basename "$source" .cpp)")
done
[ ${#fuzz_targets[@]} -eq 0 ] && exit 0

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNFELL_FUZZ=ON -DQUARNFELL_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$jobs" --target "${fuzz_targets[@]}"
for target in "${fuzz_targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  artifacts=build/fuzz/artifacts
  mkdir -p "$corpus" "$artifacts"
  inputs=("$corpus")
  [ -d "tests/fuzz/seeds/$target" ] && inputs+=("tests/fuzz/seeds/$target")
  log=build/fuzz/$target.log
  echo "fuzz: $target for ${fuzz_seconds}s"
  if ! "./build/fuzz/$target" -max_total_time="$fuzz_seconds" -artifact_prefix="$artifacts/$target-" \
      "${inputs[@]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target failed; the input is in $artifacts, the log in $log" >&2
    exit 1
  fi
done
