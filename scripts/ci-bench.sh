#!/usr/bin/env bash
# CI: every benchmark runs once, briefly, so none can stop building or running unnoticed. The
# figures are not compared with anything here; bench/ holds the real runs.
# BC_BENCH_SHORT makes the long scenario benchmarks (the pour, the stress curve) take their
# short form.
# Usage: scripts/ci-bench.sh [benchmark program (default: build/ballcascade_bench)]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="$(realpath -m "${1:-$root/build/ballcascade_bench}")"
[ -x "$bench" ] || { echo "ci-bench: no program at $bench (build first)"; exit 1; }
# The benchmarks find the assets relative to the build directory, as the program does.
cd "$(dirname "$bench")"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
if ! BC_BENCH_SHORT=1 "$bench" --benchmark_min_time=0.01 --benchmark_repetitions=1 \
    --benchmark_format=console >"$out" 2>&1; then
  cat "$out"
  echo "ci-bench: the benchmark program failed"
  exit 1
fi
# A benchmark that reports an error (SkipWithError) still lets the program succeed.
if grep -E "ERROR OCCURRED|error_occurred" "$out"; then
  cat "$out"
  echo "ci-bench: a benchmark reported an error"
  exit 1
fi
grep -E "^BM_" "$out" | cut -c1-100
echo "ci-bench: every benchmark ran"
