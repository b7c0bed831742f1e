#!/usr/bin/env bash
# CI's clang build: the whole project built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors) and its tests run, then each libFuzzer
# harness of tests/fuzz run for a bounded time on seeds from assets/ and tests/fixtures/.
# Fails on any failing test or finding.
# Usage: scripts/ci-fuzz.sh [seconds-per-harness (default 20)] [build-dir]
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL bound the build and the test run.
# Findings are kept in <build-dir>/fuzz-findings/ (reproduce: <harness> <file>).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/parallel.sh
source "$root/scripts/parallel.sh"
seconds="${1:-20}"
build="${2:-$root/build-fuzz}"

"$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBC_SANITIZE=ON -DBC_FUZZ=ON -DBC_WERROR=ON -DBC_BUILD_BENCH=OFF -DBC_PACKAGING=OFF >/dev/null
cmake --build "$build" -j"$BC_BUILD_JOBS"

fixtures="$root/tests/fixtures/fuzz"
declare -A seeds=(
  [fuzz_save_plain]="$fixtures/save"
  [fuzz_save_ciphered]="$fixtures/save"
  [fuzz_template]="$root/assets/Prefabs $root/assets/Scenes $root/tests/fixtures/gameplay $root/tests/fixtures/resources"
  [fuzz_config_table]="$root/assets/configs"
  [fuzz_input_script]="$fixtures/script"
  [fuzz_player_prefs]="$fixtures/prefs"
  [fuzz_command_line]="$fixtures/command_line"
  [fuzz_settings]="$fixtures/settings"
  [fuzz_window_geometry]="$fixtures/window"
  [fuzz_user_dirs]="$fixtures/user_dirs"
  [fuzz_batch_file]="$fixtures/batch"
  [fuzz_catalogue]="$build/locale"
)

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j"$BC_TEST_JOBS"

findings="$build/fuzz-findings"
mkdir -p "$findings"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The harnesses run side by side, as many at once as tests do: each is one process on one core
# for a fixed time, so on two cores the fuzzing takes half the harnesses' total time.
fuzz() {
  local harness="$1" status=0
  # libFuzzer reads the seed folders (recursively) and writes new inputs to the first folder
  # only, a scratch one.
  mkdir -p "$work/$harness"
  # -close_fd_mask=3: the game's own log lines stay quiet; findings are still reported.
  # shellcheck disable=SC2086 # each seeds entry is a list of folders
  "$build/tests/fuzz/$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=3 -print_final_stats=0 -artifact_prefix="$findings/$harness-" \
    "$work/$harness" ${seeds[$harness]} >"$work/$harness.log" 2>&1 || status=$?
  echo "$status" >"$work/$harness.status"
}
harnesses=$(printf '%s\n' "${!seeds[@]}" | sort)
for harness in $harnesses; do
  while [ "$(jobs -rp | wc -l)" -ge "$BC_TEST_JOBS" ]; do wait -n || true; done
  echo "fuzzing $harness for ${seconds}s"
  fuzz "$harness" &
done
wait
failed=()
for harness in $harnesses; do
  if [ "$(cat "$work/$harness.status" 2>/dev/null)" != 0 ]; then
    tail -n 60 "$work/$harness.log"
    failed+=("$harness")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $findings)"
  exit 1
fi
echo "fuzzing found nothing in ${#seeds[@]} harnesses"
