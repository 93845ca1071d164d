#!/usr/bin/env bash
# Installs the Debian packages the project needs; runs apt-get only when something is missing.
set -euo pipefail
PKGS=(
  cmake g++ make ninja-build lld pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libgsf-1-dev liblapacke-dev liblapack-dev libblas-dev
  fonts-dejavu-core xvfb xauth locales python3 python3-xlrd poppler-utils
  clang libclang-rt-14-dev llvm
)
# One dpkg-query for all: the packages it lists as installed; the rest are missing.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${PKGS[@]}" 2>/dev/null |
  awk '$2 == "ii" { print $1 }' || true)
missing=()
for p in "${PKGS[@]}"; do
  grep -qx -- "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
