#!/usr/bin/env bash
# Builds everything (warnings are errors), runs every test, and lints the shell scripts
# (scripts/*.sh, .ci/run) with shellcheck.
# Usage: scripts/test.sh [build-dir] [cmake args...]
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs, CTEST_PARALLEL_LEVEL the number of
# tests run at once (default: the build's number; with neither set, every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/parallel.sh
source "$root/scripts/parallel.sh"
build="${1:-$root/build}"
shift || true
"$root/scripts/build.sh" "$build" -DBC_WERROR=ON "$@"
ctest --test-dir "$build" --output-on-failure -j"$BC_TEST_JOBS"
# From the root, where the scripts' "shellcheck source=scripts/..." directives point.
(cd "$root" && shellcheck -x scripts/*.sh .ci/run)
