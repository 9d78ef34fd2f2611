#!/usr/bin/env bash
# Two builds of the package from this tree must give the same bytes: the
# tree (its files in git, committed or not, and new ones git does not
# ignore) is copied to two folders of different names and lengths, each
# copy builds its package from scratch (without tests and benchmarks), and
# the two are compared with cmp. Takes two whole builds; not part of
# scripts/test.sh. Exit status 1 when they differ, with the differing files.
#
#   bash scripts/package_reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DATE_EPOCH=$(bash scripts/source_date_epoch.sh)
export SOURCE_DATE_EPOCH
bash scripts/deps.sh >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
debs=()
for copy in a/silencer b/another-silencer-tree; do
  mkdir -p "$work/$copy"
  while IFS= read -r -d '' f; do
    if [ -e "$f" ]; then printf '%s\0' "$f"; fi
  done < <(git ls-files -z -co --exclude-standard) | xargs -0 cp --parents -t "$work/$copy"
  echo "Building the package in $work/$copy" >&2
  debs+=("$(bash "$work/$copy/scripts/package.sh" build -DSILENCER_BUILD_TESTS=OFF \
    -DSILENCER_BUILD_BENCH=OFF | tail -n 1)")
done
if cmp "${debs[0]}" "${debs[1]}"; then
  echo "Reproducible: $(basename "${debs[0]}") $(sha256sum <"${debs[0]}" | cut -d' ' -f1)"
  exit 0
fi
mkdir "$work/x" "$work/y"
dpkg-deb -R "${debs[0]}" "$work/x"
dpkg-deb -R "${debs[1]}" "$work/y"
diff -r "$work/x" "$work/y" || true
exit 1
