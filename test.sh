#!/usr/bin/env bash
# Installs what is missing, builds a Debug build with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/check-format.sh
./scripts/ensure-locale.sh
BUILD=build/test
# Line tables only (-g1): sanitizer reports still name function, file and line, and the build
# compiles and links faster than with full debug information.
./scripts/configure.sh . "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DFUNDARA_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1
JOBS=${FUNDARA_JOBS:-$(nproc)}
cmake --build "$BUILD" -j"$JOBS"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
# Fuzz targets (clang + libFuzzer, their own build dir): a short bounded run of each, built and
# run beside the tests; their summary follows the tests'.
FUZZ_LOG=$(mktemp)
trap 'rm -f "$FUZZ_LOG"' EXIT
./fuzz/run.sh >"$FUZZ_LOG" 2>&1 &
fuzz_pid=$!
# Benchmarks: each once at its smoke size, two programs at a time beside the tests; their
# summary follows the tests'.
BENCH_LOG=$(mktemp)
trap 'rm -f "$FUZZ_LOG" "$BENCH_LOG"' EXIT
./scripts/bench-smoke.sh "$BUILD" 2 >"$BENCH_LOG" 2>&1 &
bench_pid=$!
status=0
(cd "$BUILD" && ctest --output-on-failure -j"$JOBS") || status=1
wait "$bench_pid" || status=1
cat "$BENCH_LOG"
wait "$fuzz_pid" || status=1
cat "$FUZZ_LOG"
exit $status
