#!/usr/bin/env bash
# The include-layer check (scripts/check_layers.py): prints the offending include lines, exit 1 on any.
set -euo pipefail
exec python3 "$(dirname "$0")/check_layers.py" "$@"
