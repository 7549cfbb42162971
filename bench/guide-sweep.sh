#!/usr/bin/env bash
# Plays every guided level and the first boss level with the bot from an empty data folder
# on several seeds, headless, and fails when a run stalls: the guide must never leave a
# level waiting for something the player cannot do. Usage: bench/guide-sweep.sh [SEEDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/release"
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DBG_BUILD_TESTS=OFF -DBG_BUILD_BENCH=OFF
seeds=${1:-8}
levels="1 2 3 4 5 6 7 8 11 12 14 16 18 21 24 25 27 28 36 41 44 46 51 56 76 81 101 126 151 201 301 401 501 551 80001"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s)
export BIN="$build/src/bubblegrove" OUT="$out"
for s in $(seq 1 "$seeds"); do for l in $levels; do echo "$s $l"; done; done |
  xargs -P "$(nproc)" -n 2 sh -c 'd=$(mktemp -d -p "$OUT")
    r=$(timeout 300 "$BIN" --headless --level "$2" --autoplay --seed "$1" --data-dir "$d" 2>&1 | grep "result:" ||
        echo "result: level=$2 outcome=crash")
    echo "seed $1 $r"' sweep > "$out/results.txt"
end=$(date +%s)
sort -k5 -V "$out/results.txt"
runs=$(wc -l < "$out/results.txt")
bad=$(grep -c -E "outcome=(stuck|crash)" "$out/results.txt" || true)
echo "guide sweep: $runs runs in $((end - start)) s, $bad stalled or crashed"
[ "$bad" -eq 0 ]
