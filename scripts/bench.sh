#!/usr/bin/env bash
# Builds the Release configuration and runs every benchmark, each as the
# median of 5 repetitions, then prints one table. Takes a few minutes;
# run it on an otherwise idle machine. Instruction counts (callgrind) are
# described in bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
desk="offscreen:configfile=$PWD/tests/offscreen_screen.json"
run() {  # name, command...
  local name=$1
  shift
  "$@" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=console \
    >"$out/$name.txt" 2>/dev/null || { echo "benchmark $name failed" >&2; exit 1; }
}
run calc build/bench/calc_bench
run cli build/bench/cli_bench --benchmark_filter='BM_Batch(Mixed|Propose)$'
run select build/bench/select_bench
QT_QPA_PLATFORM=$desk run gui build/bench/gui_bench
QT_QPA_PLATFORM=$desk run pdf build/bench/pdf_bench
run schedule build/bench/schedule_bench
run project build/bench/project_bench
run process build/bench/process_bench

printf '%-44s %14s %s\n' "benchmark (median of 5)" "time" "counters"
for f in calc cli select gui pdf schedule project process; do
  # Lines such as: BM_KeystrokeRecalc_median  6.76 us  6.76 us  5 [counter=value ...]
  awk '$1 ~ /_median$/ {
         name = $1; sub(/_median$/, "", name); sub(/\/iterations:[0-9]+/, "", name); sub(/\/manual_time/, "", name)
         counters = ""
         for (i = 7; i <= NF; i++) counters = counters " " $i
         printf "%-44s %10s %-3s%s\n", name, $2, $3, counters
       }' "$out/$f.txt"
done
