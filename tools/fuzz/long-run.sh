#!/usr/bin/env bash
# The long fuzz run: every harness (or those named) runs 10^6 inputs, in JOBS
# processes each, on the clang fuzz build; prints per harness the inputs run,
# the time taken and the slowest input.
#   tools/fuzz/long-run.sh [-j JOBS] [-n RUNS] [harness...]
# Builds build/fuzz first when it is missing (needs clang and libclang-rt-14-dev).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
jobs=2 runs=1000000
while getopts "j:n:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    n) runs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(level board table prefs panels cmdline)
build=$repo/build/fuzz
if [ ! -x "$build/tools/fuzz/fuzz_level" ]; then
  "$repo/scripts/setup.sh" "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DBG_FUZZ=ON -DBG_BUILD_TESTS=OFF -DBG_BUILD_BENCH=OFF
fi
failed=0
for h in "${harnesses[@]}"; do
  start=$(date +%s)
  if out=$("$here/run.sh" "$h" 0 "$build/tools/fuzz/fuzz_$h" -runs=$((runs / jobs)) -jobs="$jobs" -workers="$jobs" 2>&1); then
    verdict=ok
  else
    verdict=FAILED
    failed=1
  fi
  seconds=$(($(date +%s) - start))
  total=$(echo "$out" | awk '/^stat::number_of_executed_units/ {n += $2} END {print n + 0}')
  slowest=$(echo "$out" | awk '/^stat::slowest_unit_time_sec/ {if ($2 > s) s = $2} END {print s + 0}')
  echo "$h: $verdict, $total inputs in $seconds s ($jobs jobs), slowest input $slowest s"
  [ $verdict = ok ] || echo "$out" | tail -n 40
done
exit $failed
