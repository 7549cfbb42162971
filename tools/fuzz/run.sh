#!/usr/bin/env bash
# A libFuzzer run of one harness, seeded with the game's real files and the kept
# inputs of past crashes.
#   run.sh HARNESS SECONDS BINARY [libFuzzer options...]
# SECONDS 0 means no time limit (give -runs=N then). An input slower than
# FUZZ_TIMEOUT seconds (default 1) fails the run. Exits 77 (CTest: skipped) when
# BINARY is missing, that is when there is no clang fuzz build.
set -euo pipefail
h=$1 seconds=$2 bin=$(realpath -m "$3")
shift 3
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
if [ ! -x "$bin" ]; then
  echo "fuzz run of $h skipped: no fuzzer at $bin."
  echo "It needs clang and its fuzzer runtime (Debian: clang libclang-rt-14-dev); ./test builds it when they are installed."
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/bg-fuzz-$h.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
seed() { for f in "$@"; do [ -f "$f" ] && ln -sf "$f" "$work/seeds/$(basename "$f")"; done; return 0; }
case $h in
  level) seed "$repo"/assets/Data/level/Level_*.txt ;;
  # A build and a few seconds of play per input: a sample of every kind of level.
  board) seed "$repo"/assets/Data/level/Level_{1,2,7,12,24,50,101,102_1,300_1,600_1,10001,10014,80001,80010}.txt ;;
  table) seed "$repo"/assets/Data/*.txt ;;
  prefs) seed "$here"/seeds/prefs/* ;;
  panels) seed "$repo"/assets/UIPanelType.json ;;
  cmdline) seed "$here"/seeds/cmdline/* ;;
  *) echo "unknown harness $h" >&2; exit 2 ;;
esac
limit=()
[ "$seconds" != 0 ] && limit=(-max_total_time="$seconds")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_AUDIODRIVER=dummy
# The first folder takes what the run finds; the others are only read.
set +e
cd "$work"  # with -jobs, each job writes its fuzz-N.log here
"$bin" "${limit[@]}" -timeout="${FUZZ_TIMEOUT:-1}" -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$@" "$work/corpus" "$work/seeds" $( [ -d "$here/regressions/$h" ] && echo "$here/regressions/$h") 2>"$work/log"
code=$?
set -e
logs=("$work"/fuzz-*.log)
[ -e "${logs[0]}" ] || logs=("$work/log")
grep -hE "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::slowest_unit_time_sec|stat::peak_rss_mb|Done [0-9]+ runs)" "${logs[@]}" || true
grep -hE "ERROR|runtime error|SUMMARY" "$work"/fuzz-*.log 2>/dev/null && code=1
if [ $code -ne 0 ]; then
  tail -n 60 "$work/log" "$work"/fuzz-*.log 2>/dev/null
  keep="${TMPDIR:-/tmp}/bg-fuzz-findings-$h"
  mkdir -p "$keep"
  cp "$work"/artifacts/* "$keep"/ 2>/dev/null || true
  echo "fuzz run of $h failed (exit $code); the input is kept in $keep; add it to tools/fuzz/regressions/$h once fixed"
  exit 1
fi
echo "fuzz run of $h: no crash, no sanitizer report, no input slower than 1 s"
