#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, with the address and
# undefined-behaviour sanitizers, and runs them.
#
#   bash scripts/fuzz.sh smoke       the core and command-line tests built
#                                    with clang, then every target on its
#                                    seed corpus plus RUNS (20000) new inputs,
#                                    each run capped at 180 s
#   bash scripts/fuzz.sh targets     only the runs of `smoke`: for the CI,
#                                    whose checked build (scripts/sanitize.sh,
#                                    SILENCER_FUZZ_DIR=build-asan) has built
#                                    the targets and run every test already
#   bash scripts/fuzz.sh long [N]    N (1000000) inputs per target, the
#                                    targets side by side; new inputs collect
#                                    in <dir>/corpus/<target>/
#
# The build folder is $SILENCER_FUZZ_DIR, else build-fuzz. Any finding
# (crash, sanitizer report, failed check, leak, timeout) fails the script;
# libFuzzer leaves the input in <dir>/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-smoke}
dir=${SILENCER_FUZZ_DIR:-build-fuzz}
targets=(fuzz_numbers fuzz_families fuzz_cli)

bash scripts/configure_checked.sh "$dir"

export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$dir/artifacts"

fuzz_args() {  # target -> its libFuzzer options
  local args=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/$dir/artifacts/$1-")
  [ -f "fuzz/$1.dict" ] && args+=(-dict="fuzz/$1.dict")
  printf '%s\n' "${args[@]}"
}

# Every target on its seed corpus and $runs new inputs.
run_targets() {
  local runs=${RUNS:-20000} t work log rc
  for t in "${targets[@]}"; do
    echo "-- $t: seed corpus and $runs inputs"
    work=$(mktemp -d)
    log=$dir/$t-smoke.log
    mapfile -t args < <(fuzz_args "$t")
    # New inputs go to the first (scratch) directory, not into the seeds.
    rc=0
    "$dir/fuzz/$t" "${args[@]}" -runs="$runs" -max_total_time=180 "$work" "fuzz/corpus/$t" >"$log" 2>&1 || rc=$?
    rm -rf "$work"
    grep -E '^(#[0-9]+[[:space:]]+INITED|Done|stat::(number_of_executed_runs|average_exec_per_sec))' "$log" || true
    if [ "$rc" -ne 0 ]; then
      tail -n 80 "$log"
      echo "$t found a fault (exit $rc); the input is in $dir/artifacts/" >&2
      exit 1
    fi
  done
}

case "$mode" in
  smoke)
    cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}" calc_tests cli_tests
    # The x87 code of the core under clang and both sanitizers.
    "$dir/tests/calc_tests" --gtest_brief=1
    "$dir/tests/cli_tests" --gtest_brief=1
    run_targets
    ;;
  targets)
    cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"
    run_targets
    ;;
  long)
    runs=${2:-1000000}
    cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"
    pids=()
    for t in "${targets[@]}"; do
      mkdir -p "$dir/corpus/$t"
      mapfile -t args < <(fuzz_args "$t")
      "$dir/fuzz/$t" "${args[@]}" -runs="$runs" "$dir/corpus/$t" "fuzz/corpus/$t" \
        >"$dir/$t.log" 2>&1 &
      pids+=($!)
      echo "$t: pid $!, log $dir/$t.log"
    done
    status=0
    for i in "${!targets[@]}"; do
      if wait "${pids[$i]}"; then
        echo "${targets[$i]}: no finding"
      else
        echo "${targets[$i]}: FOUND A FAULT, see $dir/${targets[$i]}.log" >&2
        status=1
      fi
      grep -E '^stat::(number_of_executed_runs|average_exec_per_sec)' "$dir/${targets[$i]}.log" || true
    done
    exit "$status"
    ;;
  *)
    echo "usage: $0 smoke | targets | long [runs]" >&2
    exit 2
    ;;
esac
