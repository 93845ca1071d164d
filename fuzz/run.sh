#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan) in build/fuzz and runs each
# for a bounded time from its seed corpus with a fixed seed. Fails when a target finds a crash,
# a sanitizer report or a broken oracle; the input is left in build/fuzz/artifacts.
#
#   fuzz/run.sh                      every target, FUZZ_SECONDS (default 20) each
#   FUZZ_SECONDS=300 fuzz/run.sh formula
#
# Targets run side by side, FUNDARA_JOBS (default: the number of cores) at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$ROOT/build/fuzz
JOBS=${FUNDARA_JOBS:-$(nproc)}
SECONDS_EACH=${FUZZ_SECONDS:-20}
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(workbook formula engine_tables number_text)

./scripts/configure.sh fuzz "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j"$JOBS" >/dev/null

# Inputs the run finds go to a scratch folder; the seeds in the tree stay as they are.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$BUILD/artifacts"

run_target() {
  local t=$1 rc=0
  mkdir -p "$WORK/$t"
  "$BUILD/fuzz_$t" -seed=1 -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=32768 \
    -dict="$ROOT/fuzz/dict/$t.dict" -artifact_prefix="$BUILD/artifacts/$t-" -print_final_stats=1 \
    "$WORK/$t" "$ROOT/fuzz/corpus/$t" >"$BUILD/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$WORK/$t.rc"
}

for t in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_target "$t" &
done
wait
failed=0
for t in "${TARGETS[@]}"; do
  if [ "$(cat "$WORK/$t.rc")" = 0 ]; then
    echo "fuzz_$t: $(grep -a -o 'Done [0-9]* runs in [0-9]* second(s)' "$BUILD/$t.log" || echo done)"
  else
    failed=1
    echo "fuzz_$t FAILED (log: $BUILD/$t.log):"
    grep -a -E 'check failed|ERROR|runtime error|SUMMARY|what\(\)|Test unit written' "$BUILD/$t.log" | head -20
  fi
done
exit $failed
