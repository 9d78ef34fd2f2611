#!/usr/bin/env bash
# The checked build: everything built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/, with the libFuzzer targets
# (scripts/fuzz.sh runs them from this same build) and without the
# benchmarks, and the whole test suite run there, the window tests on the
# offscreen platform as always. The first sanitizer report ends the program
# that made it, and every report of every process (tests, and the
# silencer-cli processes they start) is written to a log file: the stage
# fails if a test fails or if any report was written at all.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/configure_checked.sh build-asan
cmake --build build-asan -j"$(nproc)"

logs=$root/build-asan/sanitizer-logs
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="log_path=$logs/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

status=0
(cd build-asan && ctest --output-on-failure -j"$(nproc)") || status=$?

if compgen -G "$logs/*" >/dev/null; then
  echo "Sanitizer reports:"
  for f in "$logs"/*; do
    echo "---- $f"
    cat "$f"
  done
  status=1
fi
exit "$status"
