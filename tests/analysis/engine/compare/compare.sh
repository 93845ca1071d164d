#!/usr/bin/env bash
# Compares every text table the engine returns between the engine of a given commit and the
# engine of the working tree: for the generated models of engine_tables.cpp, and for every
# engine the engine tests create (the tests of the working tree run against both engines,
# each engine writing all its query results when it ends, see dump_on_destroy.inc).
#
#   tests/analysis/engine/compare/compare.sh <commit> [tolerance]
#
# Identical outputs pass. Otherwise every differing field must be a number within the relative
# tolerance (default 0; 1e-12 where a change of arithmetic order is accepted); the script lists
# the largest differences per table kind.
set -euo pipefail
cd "$(dirname "$0")/../../../.."
REF=${1:?commit}
TOL=${2:-0}
OUT=${TMPDIR:-/tmp}/fundara-engine-compare
rm -rf "$OUT" && mkdir -p "$OUT/before" "$OUT/after"
git archive "$REF" src | tar -x -C "$OUT/before"
cp -r src "$OUT/after/"
for side in before after; do  # each engine dumps its queries when it ends
    sed -i -e '1a #include "'"$PWD"'/tests/analysis/engine/compare/dump_on_destroy.inc"' \
        -e 's|^feEngine::~feEngine() {|feEngine::~feEngine() {\n    DumpForCompare(*this);|' \
        "$OUT/$side/src/analysis/engine/feEngine.cpp"
    grep -q DumpForCompare "$OUT/$side/src/analysis/engine/feEngine.cpp"
done

build() {  # <src root> <side>
    local srcs=("$1"/src/analysis/engine/*.cpp "$1"/src/workbook/common/*.cpp)
    g++ -std=c++20 -O2 -I"$1/src" tests/analysis/engine/compare/engine_tables.cpp "${srcs[@]}" -o "$OUT/tables_$2"
    g++ -std=c++20 -O1 -I"$1/src" -Itests -Itests/analysis/engine tests/analysis/engine/*.cpp \
        tests/support/ScriptedPlatform.cpp "${srcs[@]}" -lgtest -lgtest_main -lgmock -lpthread -o "$OUT/tests_$2"
}
build "$OUT/before" before &
build "$OUT/after" after &
wait
# The tests of behaviour that changed on purpose are left out.
FILTER='-EngineReuse.SecondSolveWithoutCalcStiffMatrixSetsErrorFlag'
for side in before after; do
    "$OUT/tables_$side" "$OUT/$side.txt" &
    FUNDARA_ENGINE_DUMP="$OUT/$side.tests.txt" "$OUT/tests_$side" --gtest_filter="$FILTER" >"$OUT/$side.tests.log" 2>&1 &
done
wait
cat "$OUT/before.tests.txt" >>"$OUT/before.txt"
cat "$OUT/after.tests.txt" >>"$OUT/after.txt"
echo "$(grep -c '^=== engine' "$OUT/after.tests.txt") engines of the engine tests"
if cmp -s "$OUT/before.txt" "$OUT/after.txt"; then
    echo "identical: $(wc -c <"$OUT/before.txt") bytes of tables"
    exit 0
fi
python3 - "$OUT/before.txt" "$OUT/after.txt" "$TOL" <<'EOF'
import re, sys
a = open(sys.argv[1], 'rb').read().decode()
b = open(sys.argv[2], 'rb').read().decode()
tol = float(sys.argv[3])
split = re.compile(r'[\t\r\n]')
ta, tb = split.split(a), split.split(b)
if len(ta) != len(tb):
    sys.exit(f"different number of fields: {len(ta)} vs {len(tb)}")
worst = {}
section = ''
bad = 0
for x, y in zip(ta, tb):
    if x.startswith('=== ') or re.match(r'^[A-Za-z]+( \d+)?$', x):
        section = x if x.startswith('=== ') else section
        kind = x.split(' ')[0]
    if x == y:
        continue
    try:
        fx, fy = float(x), float(y)
    except ValueError:
        sys.exit(f"{section}: text differs: {x!r} vs {y!r}")
    rel = abs(fx - fy) / max(abs(fx), abs(fy))
    k = kind
    if rel > worst.get(k, (0,))[0]:
        worst[k] = (rel, section, x, y)
    if rel > tol:
        bad += 1
for k, (rel, sec, x, y) in sorted(worst.items()):
    print(f"{k:18s} max relative difference {rel:.3g}  ({sec[4:]}: {x} vs {y})")
if bad:
    sys.exit(f"{bad} fields differ by more than {tol}")
print(f"all differences within {tol}")
EOF
