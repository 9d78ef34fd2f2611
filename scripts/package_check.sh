#!/usr/bin/env bash
# The package as a distribution takes it and a user gets it, built from
# build/ (scripts/package.sh; the arguments, a build folder and cmake
# options, go there):
#   1. packed a second time from the same build, byte for byte the same
#      (whole builds from scratch: scripts/package_reproducible.sh)
#   2. lintian -EvIL +pedantic: no error and no warning; every override in
#      packaging/lintian-overrides has its reason written above it and is
#      still used
#   3. its AppStream metadata (appstreamcli validate) and its desktop entry
#      (desktop-file-validate)
#   4. installed with apt-get: the programs' versions and help, a
#      datasheet with its fonts embedded, a project with every export (CSV,
#      Excel, PDF), the window offscreen with the project as its argument
#      (it quits after its first paint; the project it opened is then the
#      newest of its recent files), project files known as their MIME type
#   5. purged: none of its files is left, nor its MIME type
# Needs root (the test command runs as root on a fresh machine). Any step
# that fails fails the script (a grep reads its input whole, so that the
# command before it never ends on a closed pipe).
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DATE_EPOCH=$(bash scripts/source_date_epoch.sh)
export SOURCE_DATE_EPOCH
deb=$(bash scripts/package.sh "$@" | tail -n 1)
echo "Package: $deb"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
work=$(mktemp -d)
installed=0
cleanup() {
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get purge -y -qq silencer >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package check: $*" >&2
  exit 1
}

# 1. The same bytes from a second packing: the files' times come from
# SOURCE_DATE_EPOCH, the compressed pages and changelog carry no time.
cp "$deb" "$work/first.deb"
(cd "$(dirname "$deb")" && cpack -G DEB >/dev/null)
cmp "$work/first.deb" "$deb" || fail "a second packing of the same build differs"

# 2. Lintian. An override is documented by the comment right above its
# block of overrides.
awk '/^#/ { documented = 1; next }
     /^[[:space:]]*$/ { documented = 0; next }
     !documented { print FILENAME ":" FNR ": override without a reason: " $0; bad = 1 }
     END { exit bad }' packaging/lintian-overrides || fail "undocumented lintian override"
lintian_status=0
lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v "^running with root privileges" "$work/lintian.txt" || true
((lintian_status == 0)) || fail "lintian reports errors or warnings (exit status $lintian_status)"
if grep -E "^[EW]: " "$work/lintian.txt" >/dev/null; then fail "lintian reports errors or warnings"; fi
if grep -E "(unused|mismatched)-override" "$work/lintian.txt" >/dev/null; then
  fail "an override in packaging/lintian-overrides no longer matches anything"
fi
echo "lintian: no error, no warning"

# 3. Metadata and menu entry, as the package holds them.
dpkg-deb -x "$deb" "$work/root"
metainfo=("$work"/root/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metadata in the package"
appstreamcli validate --no-net --pedantic "${metainfo[@]}" || fail "appstreamcli validate"
desktop-file-validate "$work/root/usr/share/applications/silencer.desktop" || fail "desktop-file-validate"
echo "AppStream metadata and desktop entry valid"

# 4. Installed as a user installs it.
if dpkg-query -W -f='${Status}' silencer 2>/dev/null | grep -q "install ok installed"; then
  echo "A silencer package is installed already; it is replaced and purged afterwards."
fi
installed=1
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
dpkg -L silencer >"$work/files.txt"

version=$(sed -n 's/^project(silencer LANGUAGES CXX VERSION \([0-9.]*\)).*/\1/p' CMakeLists.txt)
[ "$(/usr/bin/silencer-cli --version)" = "silencer-cli $version" ] || fail "silencer-cli --version: wrong"
[ "$(/usr/bin/silencer --version)" = "silencer $version" ] || fail "silencer --version: wrong"
/usr/bin/silencer --help | grep "PROJEKTDATEI" >/dev/null || fail "silencer --help: no project file argument"
for page in silencer silencer-cli; do
  [ -s "/usr/share/man/man1/$page.1.gz" ] || fail "no manual page $page(1)"
done
zcat /usr/share/man/man1/silencer-cli.1.gz | grep '^\.SS splitter\\-price$' >/dev/null ||
  fail "silencer-cli(1): no section of the command splitter-price"

/usr/bin/silencer-cli datasheet blx --lang de --out "$work/blatt.pdf" --flow 5000 --variant 0 --width 600 \
  --height 600 --length 1000 >/dev/null
pdftotext -layout "$work/blatt.pdf" - | grep -E "Volumenstrom +: 5000 m³/h" >/dev/null || fail "installed datasheet: no flow line"
# The sheets are laid out in Liberation Sans (fonts-liberation2, a
# dependency), embedded in the file.
pdffonts "$work/blatt.pdf" | grep -E "^LiberationSans-Bold .* yes " >/dev/null || fail "datasheet: Liberation Sans not embedded"

# The Excel writer is a module the installed program loads from its
# private library folder: a workbook written proves that it is installed
# where it is looked for, and the package must depend on the library the
# module links.
dpkg-deb -f "$deb" Depends | grep libxlsxwriter >/dev/null || fail "package: no dependency on libxlsxwriter"
cat >"$work/liste.sdproj" <<'PROJECT'
{"format": "silencer-project", "version": 1, "project": {"name": "Paketprobe"},
 "positions": [{"number": "1.01", "name": "Zuluft", "quantity": 1,
   "silencer": {"family": "blx", "flow": 5000, "variant": 0, "width": 600, "height": 600, "length": 1000}}]}
PROJECT
/usr/bin/silencer-cli project "$work/liste.sdproj" --csv "$work/liste.csv" --xlsx "$work/liste.xlsx" \
  --pdf "$work/liste.pdf" >/dev/null
grep -q "^'1.01;Zuluft;1;BLX;BLX 200 - 600 x 600 x 1000;" "$work/liste.csv" || fail "installed CSV: no position"
unzip -p "$work/liste.xlsx" xl/workbook.xml | grep 'name="Positionen"' >/dev/null || fail "installed workbook: no schedule sheet"
pdftotext -layout "$work/liste.pdf" - | grep "Projekt: Paketprobe" >/dev/null || fail "installed project PDF: no project"
[ "$(pdfinfo "$work/liste.pdf" | sed -n 's/^Pages: *//p')" = 2 ] || fail "installed project PDF: not schedule and one sheet"

# The window, offscreen, with the project file as its argument, in a home
# of its own; it ends after its first paint. The file it opened heads its
# recent projects.
mkdir -m 700 "$work/home"
status=0
env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work/home" XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=offscreen \
  SILENCER_QUIT_AFTER_FIRST_PAINT=1 timeout 60 /usr/bin/silencer "$work/liste.sdproj" \
  >"$work/window.log" 2>&1 || status=$?
((status == 0)) || { cat "$work/window.log"; fail "the window with a project file ended with status $status"; }
grep -rqF "$work/liste.sdproj" "$work/home/.config" || fail "the window did not open the project file it was given"

# Project files are known by their MIME type, and the menu entry opens them.
[ -f /usr/share/mime/application/x-silencer-project.xml ] || fail "MIME type application/x-silencer-project not registered"
grep -q "^application/x-silencer-project=.*silencer.desktop" /usr/share/applications/mimeinfo.cache ||
  fail "the desktop entry is not registered for project files"
for f in /usr/share/applications/silencer.desktop /usr/share/icons/hicolor/scalable/apps/silencer.svg \
         /usr/share/icons/hicolor/48x48/apps/silencer.png /usr/share/doc/silencer/copyright \
         /usr/share/doc/silencer/changelog.Debian.gz; do
  [ -s "$f" ] || fail "not installed: $f"
done
echo "Installed programs checked: versions, help, datasheet, project exports, window with a project file"

# 5. Purged, nothing is left behind.
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get purge -y -qq silencer >/dev/null
installed=0
if dpkg-query -W -f='${Status}' silencer 2>/dev/null | grep -q " installed$"; then fail "still installed after purge"; fi
while IFS= read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then fail "left after purge: $path"; fi
done <"$work/files.txt"
for d in "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/silencer" /usr/share/doc/silencer; do
  if [ -e "$d" ]; then fail "left after purge: $d"; fi
done
[ ! -e /usr/share/mime/application/x-silencer-project.xml ] || fail "MIME type left after purge"
if grep -q "x-silencer-project" /usr/share/applications/mimeinfo.cache 2>/dev/null; then
  fail "desktop entry's MIME type left in mimeinfo.cache after purge"
fi
echo "Package checked and purged: $(basename "$deb")"
