#!/usr/bin/env bash
# The format check: every C++ file under src, tests, bench and tools must be as clang-format (with the
# repository's .clang-format) leaves it. Prints each offending place; exit 1 on any. `make format` fixes them.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench tools \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run --Werror
