#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
# The command line is the program for now; without arguments it shows its help.
[ $# -gt 0 ] || set -- --help
exec build/cli/silencer-cli "$@"
