#!/usr/bin/env bash
# The package as a user gets it: built from build/, installed with apt-get,
# the installed programs asked for their version and the command line for
# a datasheet and a project's Excel workbook, then removed again. Needs
# root (the test command runs as root on a fresh machine). Any step that
# fails fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(bash scripts/package.sh | tail -n 1)
echo "Package: $deb"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if dpkg-query -W -f='${Status}' silencer 2>/dev/null | grep -q "install ok installed"; then
  echo "A silencer package is installed already; it is replaced and removed afterwards."
fi
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
remove() { DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq silencer >/dev/null; }
trap remove EXIT

version=$(sed -n 's/^project(silencer LANGUAGES CXX VERSION \([0-9.]*\)).*/\1/p' CMakeLists.txt)
[ "$(/usr/bin/silencer-cli --version)" = "silencer-cli $version" ] || { echo "silencer-cli --version: wrong"; exit 1; }
[ "$(/usr/bin/silencer --version)" = "silencer $version" ] || { echo "silencer --version: wrong"; exit 1; }
work=$(mktemp -d)
trap 'remove; rm -rf "$work"' EXIT
/usr/bin/silencer-cli datasheet blx --lang de --out "$work/blatt.pdf" --flow 5000 --variant 0 --width 600 \
  --height 600 --length 1000 >/dev/null
pdftotext -layout "$work/blatt.pdf" - | grep -Eq "Volumenstrom +: 5000 m³/h" || { echo "installed datasheet: no flow line"; exit 1; }
# The Excel writer is a module the installed program loads from its library
# folder: a workbook written proves that it is installed where it is looked
# for, and the package must depend on the library the module links.
dpkg-deb -f "$deb" Depends | grep libxlsxwriter >/dev/null || { echo "package: no dependency on libxlsxwriter"; exit 1; }
cat >"$work/liste.sdproj" <<'PROJECT'
{"format": "silencer-project", "version": 1, "project": {"name": "Paketprobe"},
 "positions": [{"number": "1.01", "name": "Zuluft", "quantity": 1,
   "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000}}]}
PROJECT
/usr/bin/silencer-cli project "$work/liste.sdproj" --xlsx "$work/liste.xlsx" >/dev/null
unzip -p "$work/liste.xlsx" xl/workbook.xml | grep 'name="Positionen"' >/dev/null || { echo "installed workbook: no schedule sheet"; exit 1; }
for f in /usr/share/applications/silencer.desktop /usr/share/icons/hicolor/scalable/apps/silencer.svg \
         /usr/share/icons/hicolor/48x48/apps/silencer.png /usr/share/man/man1/silencer-cli.1.gz; do
  [ -s "$f" ] || { echo "not installed: $f"; exit 1; }
done
echo "Package installed, checked and removed: $(basename "$deb")"
