#!/usr/bin/env bash
# CI's ThreadSanitizer build: the simulated mediation SDK and its threaded-mode test, built
# alone (two sources, so it stays quick on a small machine) and run repeatedly. Fails on any
# failing test or data race.
# Usage: scripts/ci-tsan.sh [build-dir] [repeats (default 20)]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-tsan}"
repeats="${2:-20}"
mkdir -p "$build"
"${CXX:-c++}" -std=c++20 -g -O1 -fsanitize=thread -fno-omit-frame-pointer \
  -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -I "$root/src" \
  "$root/tests/services/mediation/SimulatedMediationThreadTest.cpp" \
  "$root/src/services/mediation/SimulatedMediation.cpp" \
  -lgtest -lgtest_main -pthread -o "$build/mediation_tsan_test"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$build/mediation_tsan_test" --gtest_repeat="$repeats" --gtest_brief=1
