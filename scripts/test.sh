#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. The normal build
# comes first, so that a failing test shows within minutes:
#
#   1/2 Release build; its Debian package built, installed, tried and
#       removed (scripts/package_check.sh); the whole test suite. A failure
#       ends the run here, with the suite's summary as the last lines.
#   2/2 the checked build (scripts/sanitize.sh: clang, AddressSanitizer and
#       UndefinedBehaviorSanitizer, with the libFuzzer targets): the whole
#       test suite under the sanitizers, then a short run of each fuzz
#       target from the same build (scripts/fuzz.sh targets)
#
# Each stage says how long it took; the Release suite's summary closes the
# output. SILENCER_QUICK=1 skips stage 2. Any failing stage fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

section() {
  printf '\n==================== %s ====================\n' "$*"
}

started=$SECONDS
times=()
took() {  # stage name, start -> one line of the closing table
  times+=("$(printf '%-44s %5d s' "$1" $((SECONDS - $2)))")
}

section "Dependencies"
stage=$SECONDS
bash scripts/deps.sh
took "Dependencies" "$stage"

section "1/2 Release build, package and tests"
stage=$SECONDS
bash scripts/build.sh
took "Release build" "$stage"
stage=$SECONDS
bash scripts/package_check.sh
took "Package built, checked, installed, purged" "$stage"
stage=$SECONDS
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
# A failing suite ends the run: its summary is the last thing printed.
(cd build && ctest --output-on-failure -j"$(nproc)") 2>&1 | tee "$summary"
took "Release tests" "$stage"

if [ "${SILENCER_QUICK:-0}" != 1 ]; then
  section "2/2 Checked build (clang, ASan + UBSan, fuzz targets) and tests"
  stage=$SECONDS
  bash scripts/sanitize.sh
  took "Checked build and tests" "$stage"
  stage=$SECONDS
  SILENCER_FUZZ_DIR=build-asan bash scripts/fuzz.sh targets
  took "Fuzz targets" "$stage"
fi

section "Stages"
printf '%s\n' "${times[@]}"
printf '%-44s %5d s\n' "All" $((SECONDS - started))
# The Release suite's summary again, as the closing lines.
echo
sed -n '/tests passed/,$p' "$summary"
