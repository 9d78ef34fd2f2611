#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: first the checked
# builds, then the normal one, whose test summary closes the output.
#
#   1. sanitizer build (gcc, ASan + UBSan) of everything, whole test suite
#   2. fuzz targets (clang, libFuzzer): core and command-line tests under
#      clang, then a short run of each target
#   3. Release build; its Debian package built, installed, tried and
#      removed (scripts/package_check.sh); whole test suite
#
# SILENCER_QUICK=1 skips stages 1 and 2. Any failing stage fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

section() {
  printf '\n==================== %s ====================\n' "$*"
}

started=$SECONDS
section "Dependencies"
bash scripts/deps.sh

if [ "${SILENCER_QUICK:-0}" != 1 ]; then
  section "1/3 Sanitizer build (ASan + UBSan) and tests"
  stage=$SECONDS
  bash scripts/sanitize.sh
  echo "Sanitizer stage: $((SECONDS - stage)) s"

  section "2/3 Fuzz targets (libFuzzer, clang): smoke run"
  stage=$SECONDS
  bash scripts/fuzz.sh smoke
  echo "Fuzz stage: $((SECONDS - stage)) s"
fi

section "3/3 Release build, package and tests"
bash scripts/build.sh
bash scripts/package_check.sh
echo "All stages before the tests: $((SECONDS - started)) s"
cd build
ctest --output-on-failure -j"$(nproc)"
