#!/usr/bin/env bash
# Plays whole dare runs headless with the built-in bot, one per seed (as `--dare --seed S`
# draws its four levels), and prints how many it won: the share levelgen tunes the
# challenge levels for (see the dare run in assets/Data/level/REPORT.md). Fails on a run
# that ends without its result line or gets stuck.
#
#   bench/dare-share.sh [--runs N] [--first-seed N] [--binary PATH]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=50
first=1
binary="$here/build/release/src/bubblegrove"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --first-seed) first=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "dare-share: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
if [ ! -x "$binary" ]; then
  echo "dare-share: no game at $binary (build it with ./play or cmake --build build/release)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
won=0
bad=0
declare -A reached
for ((seed = first; seed < first + runs; seed++)); do
  line=$(SDL_AUDIODRIVER=dummy "$binary" --headless --dare --autoplay --seed "$seed" --data-dir "$work/$seed" 2>/dev/null | grep '^result:' | tail -1)
  case "$line" in
    *outcome=win*) won=$((won + 1)) ;;
    *outcome=lose*) ;;
    *) echo "dare-share: seed $seed ended without a result: ${line:-nothing}" >&2; bad=$((bad + 1)) ;;
  esac
  level=$(sed -n 's/.* dare=\([0-9]\)\/4.*/\1/p' <<<"$line")
  reached[${level:-?}]=$(( ${reached[${level:-?}]:-0} + 1 ))
done
echo "dare runs: $runs (seeds $first to $((first + runs - 1))), won by the bot: $won ($((100 * won / runs)) %)"
for k in 0 1 2 3 4; do echo "  ended with $k levels won: ${reached[$k]:-0}"; done
[ "$bad" -eq 0 ]
