#!/usr/bin/env bash
# Configures and builds everything (program, tests, benchmarks) in build/ as
# the release the Debian package is made of: installed under /usr, with
# Debian's build flags for hardened programs (dpkg-buildflags with
# hardening=+all: stack protector, _FORTIFY_SOURCE, read-only relocations
# bound at start, the source folder's path mapped to "."). Without -g (the
# package's programs are stripped, and no debug package is made) and
# without -O2 (the Release build's own -O3 stays).
#
#   bash scripts/build.sh [DIR [CMAKE_OPTION...]]
#
# DIR (default build) and further options for cmake, as the package's
# reproducibility check uses them. The build's time, which Qt's resource
# compiler writes into the programs, is the last commit's
# (scripts/source_date_epoch.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
(($# == 0)) || shift

SOURCE_DATE_EPOCH=$(bash scripts/source_date_epoch.sh)
export SOURCE_DATE_EPOCH

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Objects compiled before come from ccache where it is installed; they are
# the same bytes the compiler would make.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
