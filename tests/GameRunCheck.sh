#!/usr/bin/env bash
# Runs the game headless in a scratch data folder, started from a saved prefs.json when one
# is named, and checks that its last result: line matches a pattern.
#   GameRunCheck.sh BINARY PREFS|- PATTERN GAME-ARGS...
set -uo pipefail
binary=$1 prefs=$2 pattern=$3
shift 3
data=$(mktemp -d "${TMPDIR:-/tmp}/bubblegrove-check.XXXXXX")
trap 'rm -rf "$data"' EXIT
[ "$prefs" = "-" ] || cp "$prefs" "$data/prefs.json"
output=$(SDL_AUDIODRIVER=dummy "$binary" --headless --data-dir "$data" "$@" 2>"$data/stderr")
code=$?
last=$(grep '^result: ' <<<"$output" | tail -1)
echo "last: ${last:-(no result line)}"
if [ "$code" -ne 0 ]; then
  echo "the game exited with $code"; tail -5 "$data/stderr"; exit 1
fi
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$data/stderr"; then
  echo "sanitizer report:"; grep -m3 -E 'Sanitizer|runtime error:' "$data/stderr"; exit 1
fi
grep -qE "$pattern" <<<"$last" || { echo "expected the last result to match: $pattern"; exit 1; }
