#!/usr/bin/env bash
# Fails when a C++ file of src/, tests/, bench/ or fuzz/ differs from the style in .clang-format.
# To format the tree instead: scripts/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
dirs=()
for d in src tests bench fuzz; do [ -d "$d" ] && dirs+=("$d"); done
find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -r clang-format --style=file "${mode[@]}"
