#!/usr/bin/env bash
# Builds everything (warnings are errors) and runs every test.
# Usage: scripts/test.sh [build-dir] [cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shift || true
"$root/scripts/build.sh" "$build" -DBC_WERROR=ON "$@"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
