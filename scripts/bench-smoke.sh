#!/usr/bin/env bash
# The benchmarks' smoke run (./test.sh): proves that every benchmark program of a build still
# runs. Each benchmark runs once at its smoke size, the first argument of the first instance it
# registers (by convention its smallest size), in every variant of the other arguments; a
# benchmark that skips itself with an error fails the run, and the programs run side by side.
# Release runs take every size.
# Usage: scripts/bench-smoke.sh <build dir> [programs at once]
set -euo pipefail
BUILD=$1
JOBS=${2:-$(nproc)}

smoke() {
  local program=$1 names
  # Instance names read <benchmark>/<first argument>/...: the instances at each benchmark's
  # first first argument, as an anchored alternation.
  names=$("$program" --benchmark_list_tests=true |
    awk -F/ '!($1 in size) { size[$1] = $2 } size[$1] == $2' |
    sed 's/[][\.*^$+?(){}|]/\\&/g' | paste -sd'|')
  local out
  out=$("$program" --benchmark_filter="^($names)\$" --benchmark_min_time=0.001 \
    --benchmark_repetitions=1 2>&1) ||
    { echo "$out" >&2; echo "benchmark smoke run failed: $program" >&2; return 1; }
  # A benchmark that skipped itself with an error did not run what it measures.
  if grep -q 'ERROR OCCURRED' <<<"$out"; then
    grep 'ERROR OCCURRED' <<<"$out" >&2
    echo "benchmark smoke run failed: $program" >&2
    return 1
  fi
}
export -f smoke

find "$BUILD/bench" -maxdepth 1 -type f -name 'bench_*' -perm -u+x -print0 | sort -z |
  xargs -0 -r -n1 -P "$JOBS" bash -c 'smoke "$1"' _
