#!/usr/bin/env bash
# Builds the Debian package silencer_<version>_amd64.deb with CPack in
# build-package/ (Release, installed under /usr; without tests and
# benchmarks) and prints its path as the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >/dev/null
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DSILENCER_BUILD_TESTS=OFF -DSILENCER_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
ls -1 "$PWD"/build-package/silencer_*_amd64.deb | tail -n 1
