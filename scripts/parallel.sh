# shellcheck shell=bash disable=SC2034 # sourced; the callers use the counts
# Job counts for the scripts' builds and test runs (sourced, not run). CMAKE_BUILD_PARALLEL_LEVEL
# bounds the builds, as it bounds `cmake --build` itself; CTEST_PARALLEL_LEVEL bounds the test
# runs and defaults to the build's count; with neither set, every core is used.
#   BC_BUILD_JOBS   for cmake --build -j
#   BC_TEST_JOBS    for ctest -j

BC_BUILD_JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
BC_TEST_JOBS="${CTEST_PARALLEL_LEVEL:-$BC_BUILD_JOBS}"
for bc_jobs_var in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL; do
  if [ -n "${!bc_jobs_var:-}" ] && ! [[ "${!bc_jobs_var}" =~ ^[1-9][0-9]*$ ]]; then
    echo "$bc_jobs_var must be a positive whole number of jobs, not '${!bc_jobs_var}'" >&2
    exit 2
  fi
done
unset bc_jobs_var
