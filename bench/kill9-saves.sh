#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments and checks that the saved data
# survives every time: the file opens cleanly, nothing is moved aside, and no
# save that was reported done is lost.
#   bench/kill9-saves.sh [-n KILLS] [-p PARALLEL]
# First: KILLS kills of the real game playing levels headless with the bot.
# Then: KILLS kills of tools/savestress, which saves without pause (most kills
# land mid-write), checking the file holds at least the last save it reported.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kills=1000 parallel=4
while getopts "n:p:" opt; do
  case $opt in
    n) kills=$OPTARG ;;
    p) parallel=$OPTARG ;;
    *) exit 2 ;;
  esac
done
"$here/scripts/setup.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DBG_BUILD_TESTS=OFF -DBG_BUILD_BENCH=OFF >/dev/null
export GAME=$here/build/release/src/bubblegrove STRESS=$here/build/release/tools/savestress/savestress
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d "${TMPDIR:-/tmp}/bg-kill9.XXXXXX")
trap 'rm -rf "$work"' EXIT
export WORK=$work

# One kill: prints "ok [mid-write]" or "FAIL why".
kill_play() {
  local i=$1 dir=$WORK/play-$1
  mkdir -p "$dir"
  # Each folder plays three levels in a row, so later kills find a save to lose.
  for round in 1 2 3; do
    "$GAME" --headless --level $(((i + round) % 40 + 1)) --autoplay --seed "$i$round" --data-dir "$dir" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(awk -v s="$i$round" 'BEGIN { srand(s); printf "%.3f", 0.05 + rand() * 2.5 }')"
    kill -9 $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
  done
  local torn=""
  compgen -G "$dir/prefs.json.tmp*" >/dev/null && torn=" mid-write"
  local check
  if ! check=$("$STRESS" --check "$dir" 2>&1); then echo "FAIL play $i: $check"; return; fi
  if compgen -G "$dir/prefs.json.corrupt*" >/dev/null; then echo "FAIL play $i: a file was moved aside"; return; fi
  echo "ok$torn"
  rm -rf "$dir"
}

kill_save() {
  local i=$1 dir=$WORK/save-$1
  mkdir -p "$dir"
  "$STRESS" "$dir" >"$dir.out" 2>&1 &
  local pid=$!
  sleep "$(awk -v s="$i" 'BEGIN { srand(s); printf "%.3f", 0.02 + rand() * 0.4 }')"
  kill -9 $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  local torn="" last check held
  compgen -G "$dir/prefs.json.tmp*" >/dev/null && torn=" mid-write"
  last=$(grep -a '^saved ' "$dir.out" | tail -n 1 | cut -d' ' -f2)
  if ! check=$("$STRESS" --check "$dir" 2>&1); then echo "FAIL save $i: $check"; return; fi
  held=${check##* }
  if [ -n "$last" ] && [ "$held" -lt "$last" ]; then echo "FAIL save $i: save $last was reported done, the file holds $held"; return; fi
  echo "ok$torn"
  rm -rf "$dir" "$dir.out"
}
export -f kill_play kill_save

report() {
  local what=$1 out=$2
  local ok torn bad
  ok=$(grep -c '^ok' <<<"$out" || true)
  torn=$(grep -c 'mid-write' <<<"$out" || true)
  bad=$(grep -c '^FAIL' <<<"$out" || true)
  echo "$what: $ok of $((ok + bad)) checks found a whole save ($torn right after a kill mid-write); $bad lost or damaged"
  grep '^FAIL' <<<"$out" | head -n 10 || true
  [ "$bad" -eq 0 ]
}

start=$(date +%s)
play=$(seq 1 $((kills / 3 + (kills % 3 > 0))) | xargs -P "$parallel" -I{} bash -c 'kill_play {}')
save=$(seq 1 "$kills" | xargs -P "$parallel" -I{} bash -c 'kill_save {}')
status=0
report "during play ($((3 * (kills / 3 + (kills % 3 > 0)))) kills, a check after every third)" "$play" || status=1
report "during constant saving" "$save" || status=1
echo "($(( $(date +%s) - start )) s in all)"
exit $status
