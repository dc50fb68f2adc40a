#!/usr/bin/env bash
# The test run behind `make test`: the sanitizer build's tests, then the extra checks.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs"
# Templates must load cleanly; skipped while the assets hold none.
if find assets -name '*.template.json' -print -quit 2>/dev/null | grep -q .; then
  ./build/asan/template_check assets
fi
