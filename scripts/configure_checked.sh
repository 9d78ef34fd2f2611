#!/usr/bin/env bash
# Configures DIR as the checked build: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer and the libFuzzer targets, without the
# benchmarks; objects from ccache where it is installed. scripts/sanitize.sh
# builds it and runs the tests there, scripts/fuzz.sh its fuzz targets.
#
#   bash scripts/configure_checked.sh DIR
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?usage: $0 DIR}

cxx=${SILENCER_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14 || true)}
if [ -z "$cxx" ]; then
  echo "clang++ not found (scripts/deps.sh installs it)" >&2
  exit 1
fi
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DSILENCER_FUZZ=ON -DSILENCER_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
