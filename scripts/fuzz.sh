#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang in build-fuzz/, with the
# address and undefined-behaviour sanitizers, and runs them.
#
#   bash scripts/fuzz.sh smoke       the CI run: the core and command-line
#                                    tests built with clang, then every target
#                                    on its seed corpus plus RUNS (20000) new
#                                    inputs, each run capped at 180 s
#   bash scripts/fuzz.sh long [N]    N (1000000) inputs per target, the
#                                    targets side by side; new inputs collect
#                                    in build-fuzz/corpus/<target>/
#
# Any finding (crash, sanitizer report, failed check, leak, timeout) fails
# the script; libFuzzer leaves the input in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-smoke}
targets=(fuzz_numbers fuzz_families fuzz_cli)

cxx=${SILENCER_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14 || true)}
if [ -z "$cxx" ]; then
  echo "clang++ not found (scripts/deps.sh installs it)" >&2
  exit 1
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DSILENCER_FUZZ=ON -DSILENCER_BUILD_BENCH=OFF >/dev/null

export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/artifacts

fuzz_args() {  # target -> its libFuzzer options
  local args=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/artifacts/$1-")
  [ -f "fuzz/$1.dict" ] && args+=(-dict="fuzz/$1.dict")
  printf '%s\n' "${args[@]}"
}

case "$mode" in
  smoke)
    runs=${RUNS:-20000}
    cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}" calc_tests cli_tests
    # The x87 code of the core under clang and both sanitizers.
    build-fuzz/tests/calc_tests --gtest_brief=1
    build-fuzz/tests/cli_tests --gtest_brief=1
    for t in "${targets[@]}"; do
      echo "-- $t: seed corpus and $runs inputs"
      work=$(mktemp -d)
      log=build-fuzz/$t-smoke.log
      mapfile -t args < <(fuzz_args "$t")
      # New inputs go to the first (scratch) directory, not into the seeds.
      rc=0
      "build-fuzz/fuzz/$t" "${args[@]}" -runs="$runs" -max_total_time=180 "$work" "fuzz/corpus/$t" \
        >"$log" 2>&1 || rc=$?
      rm -rf "$work"
      grep -E '^(#[0-9]+[[:space:]]+INITED|Done|stat::(number_of_executed_runs|average_exec_per_sec))' "$log" || true
      if [ "$rc" -ne 0 ]; then
        tail -n 80 "$log"
        echo "$t found a fault (exit $rc); the input is in build-fuzz/artifacts/" >&2
        exit 1
      fi
    done
    ;;
  long)
    runs=${2:-1000000}
    cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"
    pids=()
    for t in "${targets[@]}"; do
      mkdir -p "build-fuzz/corpus/$t"
      mapfile -t args < <(fuzz_args "$t")
      "build-fuzz/fuzz/$t" "${args[@]}" -runs="$runs" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
        >"build-fuzz/$t.log" 2>&1 &
      pids+=($!)
      echo "$t: pid $!, log build-fuzz/$t.log"
    done
    status=0
    for i in "${!targets[@]}"; do
      if wait "${pids[$i]}"; then
        echo "${targets[$i]}: no finding"
      else
        echo "${targets[$i]}: FOUND A FAULT, see build-fuzz/${targets[$i]}.log" >&2
        status=1
      fi
      grep -E '^stat::(number_of_executed_runs|average_exec_per_sec)' "build-fuzz/${targets[$i]}.log" || true
    done
    exit "$status"
    ;;
  *)
    echo "usage: $0 smoke | long [runs]" >&2
    exit 2
    ;;
esac
