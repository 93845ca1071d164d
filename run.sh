#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Fundara.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/configure.sh . build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target fundara -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Fundara on a virtual X server (Xvfb)."
  exec xvfb-run -a ./build/release/src/fundara
fi
exec ./build/release/src/fundara
