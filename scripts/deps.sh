#!/usr/bin/env bash
# Installs the Debian packages the build needs, skipping those already there.
set -euo pipefail

packages=(
  cmake ninja-build g++
  # compiled objects kept between builds (each build uses it where present)
  ccache
  qt6-base-dev fonts-liberation2
  # the package: its icon sizes rendered from the SVG, dpkg-shlibdeps and
  # dpkg-buildflags; its check (scripts/package_check.sh): lintian, the
  # AppStream and desktop entry validators, and the MIME database and
  # desktop entry cache that the installed package registers with
  librsvg2-bin dpkg-dev
  lintian appstream desktop-file-utils shared-mime-info
  # the charts of the selection by requirement and of the spectra comparison;
  # Qt Charts' CMake package needs Qt6OpenGL's, which Debian 12 ships apart
  # and qt6-charts-dev does not pull in
  qt6-charts-dev libqt6opengl6-dev
  # Qt's own German texts for its dialogs and menus; lrelease and its CMake
  # package for the program's English translation
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  # a project's schedule as an Excel workbook; the tests read it back with unzip
  libxlsxwriter-dev unzip
  poppler-utils
  # a desktop's GTK platform theme, which the command line must not load
  qt6-gtk-platformtheme
  # the X11 smoke test: a real X server, xdotool to drive it, xprop to read
  # the window's icon, screenshots
  xvfb xauth xdotool x11-utils imagemagick
  # the fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
