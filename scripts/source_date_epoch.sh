#!/usr/bin/env bash
# Prints the time a build of this tree stands for (SOURCE_DATE_EPOCH): the
# one given in the environment, else the last commit's, else outside a git
# checkout the date of the Debian changelog's newest entry.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
elif ! git log -1 --format=%ct 2>/dev/null; then
  dpkg-parsechangelog -l packaging/changelog -STimestamp
fi
