#!/usr/bin/env bash
# Builds the Debian package silencer_<version>-<revision>_amd64.deb with
# CPack from the release build (scripts/build.sh: installed under /usr,
# Debian's hardening flags) and prints its path as the last line.
#
#   bash scripts/package.sh [DIR [CMAKE_OPTION...]]
#
# DIR (default build) and the options go to scripts/build.sh. The files in
# the package bear the last commit's time (SOURCE_DATE_EPOCH), so that two
# builds of one tree give the same bytes (scripts/package_reproducible.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
SOURCE_DATE_EPOCH=$(bash scripts/source_date_epoch.sh)
export SOURCE_DATE_EPOCH
bash scripts/deps.sh >/dev/null
bash scripts/build.sh "$@"
(cd "$dir" && rm -f silencer_*_amd64.deb && cpack -G DEB >/dev/null)
ls -1 "$(cd "$dir" && pwd)"/silencer_*_amd64.deb | tail -n 1
