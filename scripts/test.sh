#!/usr/bin/env bash
# The test run behind `make test`: the sanitizer build's tests, then the extra checks.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
# WERROR=1 makes every warning of our code an error in the ThreadSanitizer and fuzz builds too.
werror=OFF
[ "${WERROR:-0}" = 1 ] && werror=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs"
# Templates must load cleanly; skipped while the assets hold none.
if find assets -name '*.template.json' -print -quit 2>/dev/null | grep -q .; then
  ./build/asan/template_check assets
fi
# Every screen template laid out in every language on both screens (tools/screen_check.cpp).
./build/asan/screen_check assets

# ThreadSanitizer: only the programs with threaded suites (names ending in ThreadTest, in any subfolder of
# a test program's folder), built with g++.
tsan_targets=$(grep -rl --include='*.cpp' 'ThreadTest' tests 2>/dev/null | cut -d/ -f2 |
  grep -vx 'support\|fuzz\|fixtures' | sort -u | sed 's/^/test_/' || true)
if [ -n "$tsan_targets" ]; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNFELL_TSAN=ON -DQUARNFELL_BENCH=OFF \
    -DQUARNFELL_WERROR="$werror" -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
  # shellcheck disable=SC2086
  cmake --build build/tsan -j "$jobs" --target $tsan_targets
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build/tsan -R 'ThreadTest' --output-on-failure -j "$jobs"
fi

# Fuzzing: every tests/fuzz/*.cpp is a libFuzzer target, built with clang in build/fuzz and run for
# 10 seconds on its own corpus there (seeded from tests/fuzz/seeds/<target> when that exists), with the
# options of its "// fuzz-options:" lines (the JSON targets: inputs large enough to nest deeply, and a
# dictionary). Each fuzzer keeps to one core, so the targets run side by side, at most $jobs at a time.
# A crash, a leak or a failed check fails the run.
fuzz_seconds=${FUZZ_SECONDS:-10}
fuzz_targets=()
for source in tests/fuzz/*.cpp; do
  [ -e "$source" ] && fuzz_targets+=("$(basename "$source" .cpp)")
done

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNFELL_FUZZ=ON -DQUARNFELL_BENCH=OFF \
  -DQUARNFELL_WERROR="$werror" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$jobs" --target "${fuzz_targets[@]}"

artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
fuzz_one() {
  local target=$1
  local corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  local inputs=("$corpus")
  [ -d "tests/fuzz/seeds/$target" ] && inputs+=("tests/fuzz/seeds/$target")
  local options
  read -r -a options <<<"$(sed -n 's|^// fuzz-options:||p' "tests/fuzz/$target.cpp" | tr '\n' ' ')"
  echo "fuzz: $target for ${fuzz_seconds}s ${options[*]}"
  "./build/fuzz/$target" -max_total_time="$fuzz_seconds" -artifact_prefix="$artifacts/$target-" \
    "${options[@]}" "${inputs[@]}" >"build/fuzz/$target.log" 2>&1
}

declare -A running=()
failed=()
wait_for_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  [ "$status" -ne 0 ] && failed+=("${running[$pid]}")
  unset "running[$pid]"
}
for target in "${fuzz_targets[@]}"; do
  [ "${#running[@]}" -ge "$jobs" ] && wait_for_one
  fuzz_one "$target" &
  running[$!]=$target
done
while [ "${#running[@]}" -gt 0 ]; do wait_for_one; done

for target in "${failed[@]}"; do
  tail -n 60 "build/fuzz/$target.log"
  echo "fuzz: $target failed; the input is in $artifacts, the log in build/fuzz/$target.log" >&2
done
[ "${#failed[@]}" -eq 0 ]
