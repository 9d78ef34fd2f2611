#!/usr/bin/env bash
# The README's pictures of the main window, German and English, taken on a
# real X server (Xvfb) with ImageMagick's import:
#
#   bash scripts/screenshots.sh [build/app/silencer]
#
# writes docs/window_de.png and docs/window_en.png. Each run starts with
# settings of its own, so the pictures show the program as a first start
# has it.
set -euo pipefail

root=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
app=$(realpath -e -- "${1:-$root/build/app/silencer}")
for tool in xvfb-run import xdotool; do
  command -v "$tool" >/dev/null || { echo "screenshots: missing $tool (bash scripts/deps.sh)" >&2; exit 1; }
done

shoot() {
  local language=$1 out=$2 home
  home=$(mktemp -d)
  # shellcheck disable=SC2016  # expanded inside the X session
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
    xvfb-run -a -s "-screen 0 1100x760x24" bash -c '
      "$1" --language "$2" & pid=$!
      for _ in $(seq 100); do
        win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$win" ] && break
        sleep 0.1
      done
      [ -n "${win:-}" ] || { echo "screenshots: no window" >&2; kill "$pid"; exit 1; }
      sleep 1.5  # the first paint and the fonts
      import -window "$win" "$3"
      kill "$pid"; wait "$pid" 2>/dev/null || true
    ' _ "$app" "$language" "$out"
  rm -rf -- "$home"
  echo "screenshots: $out"
}

shoot de "$root/docs/window_de.png"
shoot en "$root/docs/window_en.png"
