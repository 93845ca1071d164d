#!/usr/bin/env bash
# Configures a build dir with clang and Ninja; a build dir made with another generator or
# compiler is configured anew.
# Usage: scripts/configure.sh <source dir> <build dir> [cmake option]...
set -euo pipefail
SOURCE=$1
BUILD=$2
shift 2
CACHE=$BUILD/CMakeCache.txt
if [ -f "$CACHE" ] && ! { grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$CACHE" &&
  grep -qE '^CMAKE_CXX_COMPILER:[A-Z]+=(.*/)?clang\+\+$' "$CACHE"; }; then
  rm -rf "$CACHE" "$BUILD/CMakeFiles"
fi
cmake -S "$SOURCE" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "$@" >/dev/null
