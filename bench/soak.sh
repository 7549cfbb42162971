#!/usr/bin/env bash
# Plays the game with the built-in bot from an empty data folder through the map, many seeds
# in parallel, and fails on any run that gets stuck, ends without its result: lines, crashes,
# trips a sanitizer or does not replay to the same end. Each failure is printed with the
# replay that reproduces it.
#
#   bench/soak.sh [--seeds N] [--levels N] [--first-seed N] [--jobs N] [--binary PATH] [--out DIR]
#
# The long form (the default) plays 8 seeds of 75 levels each: 600 levels. CI runs a short form.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seeds=8
levels=75
first=1
jobs=$(nproc 2>/dev/null || echo 2)
binary="$here/build/release/src/bubblegrove"
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) seeds=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --first-seed) first=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --binary) binary=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "soak: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
done
if [ ! -x "$binary" ]; then
  echo "soak: no game at $binary (build it, or name it with --binary)" >&2
  exit 2
fi
[ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/bubblegrove-soak.XXXXXX")
mkdir -p "$out"
# A wall-clock backstop only: the game itself ends a run the bot cannot move on.
limit=$(( 60 + levels * 20 ))

run_one() {
  local seed=$1 dir="$out/seed-$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  local start=$SECONDS
  SDL_AUDIODRIVER=dummy timeout "$limit" "$binary" --headless --autoplay --levels "$levels" --seed "$seed" \
    --data-dir "$dir/data" --record "$dir/run.replay" >"$dir/stdout" 2>"$dir/stderr"
  echo "$? $(( SECONDS - start ))" >"$dir/status"
  # Every run must replay to the same result lines and the same saved state.
  if [ -f "$dir/run.replay" ]; then
    SDL_AUDIODRIVER=dummy timeout "$limit" "$binary" --headless --replay "$dir/run.replay" --data-dir "$dir/replayed" \
      >"$dir/replay.stdout" 2>"$dir/replay.stderr"
    if ! diff -q <(grep '^result: ' "$dir/stdout") <(grep '^result: ' "$dir/replay.stdout") >/dev/null ||
       ! cmp -s "$dir/data/prefs.json" "$dir/replayed/prefs.json"; then
      echo differs >"$dir/replay.status"
    fi
  fi
}
export -f run_one
export out levels limit binary

seq "$first" $(( first + seeds - 1 )) | xargs -P "$jobs" -I{} bash -c 'run_one {}'

runs=0 results=0 wins=0 losses=0 stuck=0 missing=0 crashed=0 sanitized=0 differs=0 failed=0
for seed in $(seq "$first" $(( first + seeds - 1 ))); do
  dir="$out/seed-$seed"
  runs=$(( runs + 1 ))
  read -r code secs <"$dir/status"
  got=$(grep -c '^result: ' "$dir/stdout")
  results=$(( results + got ))
  wins=$(( wins + $(grep -c '^result: .*outcome=win' "$dir/stdout") ))
  losses=$(( losses + $(grep -c '^result: .*outcome=lose' "$dir/stdout") ))
  why=""
  if grep -q 'outcome=stuck' "$dir/stdout"; then why="stuck"; stuck=$(( stuck + 1 )); fi
  if [ "$code" -ne 0 ]; then
    if [ "$code" -eq 124 ]; then why="$why timed-out"; else why="$why crashed(exit $code)"; fi
    crashed=$(( crashed + 1 ))
  fi
  if grep -qE 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:|UndefinedBehaviorSanitizer' "$dir/stderr"; then
    why="$why sanitizer"; sanitized=$(( sanitized + 1 ))
  fi
  if [ -f "$dir/replay.status" ]; then why="$why replay-differs"; differs=$(( differs + 1 )); fi
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/replay.stderr" 2>/dev/null; then
    why="$why sanitizer-in-replay"; sanitized=$(( sanitized + 1 ))
  fi
  if [ "$got" -lt "$levels" ] && [ -z "$why" ]; then why="missing-results($got of $levels)"; missing=$(( missing + 1 )); fi
  if [ -n "$why" ]; then
    failed=$(( failed + 1 ))
    replay="$dir/run.replay"
    [ -f "$dir/data.stuck.replay" ] && replay="$dir/data.stuck.replay"
    echo "FAIL seed $seed:$why after ${secs}s; last: $(grep '^result: ' "$dir/stdout" | tail -1)"
    if [ -f "$replay" ]; then
      echo "     replay: $binary --headless --replay $replay"
    else
      echo "     no replay was written; rerun: $binary --headless --autoplay --levels $levels --seed $seed --data-dir <empty folder>"
    fi
    echo "     output: $dir/stdout, $dir/stderr"
  fi
done
echo "soak: $runs runs x $levels levels, $results level results ($wins won, $losses lost); stuck $stuck, missing results $missing, crashed $crashed, sanitizer reports $sanitized, replays that differ $differs; in $out"
[ "$failed" -eq 0 ]
