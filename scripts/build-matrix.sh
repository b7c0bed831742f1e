#!/usr/bin/env bash
# Builds every target with GCC and clang in every CMake build type, warnings as errors, and
# says which configurations fail. Not part of CI (eight full builds are too slow on 2 cores):
# run it before a release or after touching compiler flags.
# Usage: scripts/build-matrix.sh [build-root (default: build-matrix/)] [jobs]
# jobs defaults to CMAKE_BUILD_PARALLEL_LEVEL, else every core.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/parallel.sh
source "$root/scripts/parallel.sh"
out="${1:-$root/build-matrix}"
jobs="${2:-$BC_BUILD_JOBS}"
"$root/scripts/install-deps.sh" || exit 1
failed=()
for compiler in gcc clang; do
  if [ "$compiler" = gcc ]; then cc=gcc cxx=g++; else cc=clang cxx=clang++; fi
  for type in Debug Release RelWithDebInfo MinSizeRel; do
    dir="$out/$compiler-$type"
    log="$dir.log"
    mkdir -p "$dir"
    if CC=$cc CXX=$cxx cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DBC_WERROR=ON \
         >"$log" 2>&1 && cmake --build "$dir" -j"$jobs" >>"$log" 2>&1; then
      echo "ok      $compiler $type"
    else
      echo "FAILED  $compiler $type (see $log)"
      failed+=("$compiler-$type")
    fi
  done
done
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}"; exit 1; }
