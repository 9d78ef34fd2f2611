#!/usr/bin/env bash
# Builds the Debian package silencer_<version>_amd64.deb with CPack from the
# Release build in build/ (scripts/build.sh; the package installs under
# /usr) and prints its path as the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >/dev/null
bash scripts/build.sh
(cd build && rm -f silencer_*_amd64.deb && cpack -G DEB >/dev/null)
ls -1 "$PWD"/build/silencer_*_amd64.deb | tail -n 1
