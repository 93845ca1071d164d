#!/usr/bin/env bash
# Installs what is missing, builds a Debug build with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/check-format.sh
./scripts/ensure-locale.sh
BUILD=build/test
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DFUNDARA_SANITIZE=ON >/dev/null
JOBS=${FUNDARA_JOBS:-$(nproc)}
cmake --build "$BUILD" -j"$JOBS"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
# Benchmarks: each once at its smoke size, nothing asserted.
./scripts/bench-smoke.sh "$BUILD" "$JOBS"
(cd "$BUILD" && ctest --output-on-failure -j"$JOBS")
# Fuzz targets (clang + libFuzzer, their own build dir): a short bounded run of each.
./fuzz/run.sh
