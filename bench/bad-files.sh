#!/usr/bin/env bash
# Feeds the real game, headless, each bad level, table and save of the list below,
# from a scratch copy of the assets (BG_ASSETS), and checks that every one ends in
# a clear message: never a crash, a hang or a silent run.
#   bench/bad-files.sh [GAME [PATTERN]]
# GAME: the bubblegrove binary (default: a Release build); PATTERN: run only the
# cases whose name matches this extended regular expression.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:+$(realpath "$1")}
only=${2:-}
if [ -z "$game" ]; then
  "$here/scripts/setup.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DBG_BUILD_TESTS=OFF -DBG_BUILD_BENCH=OFF >/dev/null
  game=$here/build/release/src/bubblegrove
fi
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d "${TMPDIR:-/tmp}/bg-bad-files.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
passed=0 failed=0

# A fresh scratch copy of the shipped assets (levels linked, the rest copied).
fresh_assets() {
  rm -rf "$work/assets" "$work/data"
  mkdir -p "$work/assets/Data/level" "$work/data"
  cp "$here/assets/UIPanelType.json" "$work/assets/"
  cp "$here"/assets/Data/*.txt "$work/assets/Data/"
  for f in "$here"/assets/Data/level/*; do ln -s "$f" "$work/assets/Data/level/"; done
}

# run NAME EXPECTED-TEXT GAME-ARGS...: the game must end by itself within 60 s, not
# by a signal, and say EXPECTED-TEXT on its output.
run() {
  local name=$1 expect=$2
  shift 2
  [ -n "$only" ] && ! [[ $name =~ $only ]] && return 0
  local out code
  out=$(cd "$work" && BG_ASSETS="$work/assets" timeout -s KILL 60 "$game" --headless --seed 1 --data-dir "$work/data" "$@" 2>&1)
  code=$?
  local said=""
  if [ "$expect" = "@ends" ]; then
    # A value the game must live with: the run ends by itself, at once and cleanly.
    [ $code -eq 0 ] && said="ran its frames and ended cleanly"
  else
    said=$(echo "$out" | grep -F -m1 -- "$expect" | cut -c1-150)
  fi
  if [ $code -ge 128 ]; then
    echo "FAIL $name: ended by signal $((code - 128))"; echo "$out" | tail -5; failed=$((failed + 1))
  elif [ -z "$said" ]; then
    echo "FAIL $name: no \"$expect\" (exit $code)"; echo "$out" | tail -5; failed=$((failed + 1))
  else
    echo "ok   $name (exit $code): $said"; passed=$((passed + 1))
  fi
}

level_case() {  # level_case NAME: tools/fuzz/regressions/level/NAME as level 1
  [ -n "$only" ] && ! [[ "level $1" =~ $only ]] && return 0
  fresh_assets
  rm "$work/assets/Data/level/Level_1.txt"
  cp "$here/tools/fuzz/regressions/level/$1" "$work/assets/Data/level/Level_1.txt"
  run "level $1" "level 1 could not be loaded" --level 1 --autoplay
}

echo "== levels"
for f in "$here"/tools/fuzz/regressions/level/*; do level_case "$(basename "$f")"; done
fresh_assets; rm "$work/assets/Data/level/Level_1.txt"; printf '{"BallNumber": 30, "Star": ' >"$work/assets/Data/level/Level_1.txt"
run "level cut short" "level 1 could not be loaded" --level 1 --autoplay
fresh_assets; rm "$work/assets/Data/level/Level_1.txt"
run "level file missing" "level 1 could not be loaded" --level 1 --autoplay
fresh_assets; run "boss entry 80000 ends" "result: level=80000" --level 80000 --autoplay
fresh_assets; run "frames run out" "outcome=frames-out" --level 5 --autoplay --frames 60

echo "== tables and the panel path file"
fresh_assets; printf '\nA,1,1,0,1,0,0,\n' >>"$work/assets/Data/Bubble.txt"
run "Bubble: a repeated key" "cannot start: Data/Bubble" --frames 600
for t in Bubble Language LanguageLogin TaskList UserLevelManager Signin; do
  fresh_assets; rm "$work/assets/Data/$t.txt"
  run "table $t missing" "cannot start: Data/$t" --frames 600
done
fresh_assets; rm "$work/assets/Data/Bubble.txt"
run "Bubble missing, a level from the command line" "cannot start: Data/Bubble" --level 3 --autoplay
fresh_assets; rm "$work/assets/UIPanelType.json"
run "panel path file missing" "cannot start: UIPanelType" --frames 600
fresh_assets; echo '{"infoList": [' >"$work/assets/UIPanelType.json"
run "panel path file not JSON" "cannot start: UIPanelType" --frames 600
fresh_assets; python3 - "$work/assets/UIPanelType.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
doc["infoList"] = [e for e in doc["infoList"] if e["panelTypeString"] != "Lose"]
json.dump(doc, open(sys.argv[1], "w"))
PY
run "panel path file without the lose panel" "cannot start: UIPanelType" --frames 600

echo "== saves"
save_case() {  # save_case NAME EXPECT TEXT [GAME-ARGS...]
  local name=$1 expect=$2 text=$3
  shift 3
  fresh_assets
  printf '%s' "$text" >"$work/data/prefs.json"
  [ $# -eq 0 ] && set -- --frames 900
  run "save: $name" "$expect" "$@"
}
save_case "not JSON" "was damaged and could not be read" '{"int": {"168DB_GOLD": 5'
save_case "a number beyond 64 bits" "was damaged and could not be read" '{"int": {"168DB_GOLD": 99999999999999999999}}'
save_case "passed level 2^31-1 (the star repair is bounded)" "@ends" '{"int": {"168DB_iNowPassLevelID": 2147483647, "168DB_FirstLoginGame": 1}}'
limits=$(cat "$here/tools/fuzz/regressions/prefs/counters-at-the-limits.json")
save_case "extreme counters and times at start" "@ends" "$limits"
save_case "extreme counters and times in play" "result: level=3" "$limits" --level 3 --autoplay
fresh_assets; : >"$work/blocked"
[ -z "$only" ] && out=$(BG_ASSETS="$work/assets" timeout -s KILL 60 "$game" --headless --seed 1 --data-dir "$work/blocked/data" --level 2 --autoplay 2>&1)
if [ -n "$only" ]; then
  :
elif echo "$out" | grep -q "preferences not saved: cannot create" && echo "$out" | grep -q "^result: level=2"; then
  echo "ok   save: a data folder that cannot be made: $(echo "$out" | grep -m1 'preferences not saved' | cut -c1-120)"; passed=$((passed + 1))
else
  echo "FAIL save: a data folder that cannot be made: no message"; echo "$out" | tail -5; failed=$((failed + 1))
fi

echo "bad files: $passed ended in a clear message, $failed did not"
[ $failed -eq 0 ] && [ $passed -gt 0 ]
