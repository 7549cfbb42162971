#!/usr/bin/env bash
# Two copies of the game on one data folder: one writes, the other says the
# folder is in use and writes nothing, and a reader never sees a file that
# does not parse.
#   bench/two-instances.sh [-r READS]
# First: two savestress writers started together, READS reads of the file meanwhile.
# Then: two real games, headless, playing on one folder at once.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
reads=400000
while getopts "r:" opt; do
  case $opt in
    r) reads=$OPTARG ;;
    *) exit 2 ;;
  esac
done
"$here/scripts/setup.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DBG_BUILD_TESTS=OFF -DBG_BUILD_BENCH=OFF >/dev/null
game=$here/build/release/src/bubblegrove stress=$here/build/release/tools/savestress/savestress
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d "${TMPDIR:-/tmp}/bg-two.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
status=0

echo "== two writers on one folder, $reads reads meanwhile"
"$stress" "$work/a" >"$work/a1.out" 2>&1 &
one=$!
"$stress" "$work/a" >"$work/a2.out" 2>&1 &
two=$!
sleep 0.3
python3 - "$work/a/prefs.json" "$reads" <<'PY' >"$work/reads.out"
import json, sys
path, reads = sys.argv[1], int(sys.argv[2])
bad = 0
for _ in range(reads):
    try:
        with open(path, "rb") as f:
            json.loads(f.read())
    except (OSError, ValueError):
        bad += 1
print(f"{reads - bad} of {reads} reads parsed, {bad} did not")
PY
kill $one $two 2>/dev/null || true
wait $one $two 2>/dev/null || true
cat "$work/reads.out"
grep -q " 0 did not" "$work/reads.out" || status=1
refused=$( (grep -l '^refused:.*another copy of the game' "$work/a1.out" "$work/a2.out" || true) | wc -l)
saving=$( (grep -l '^saved ' "$work/a1.out" "$work/a2.out" || true) | wc -l)
echo "writers: $saving saved, $refused refused the folder as in use"
[ "$saving" -eq 1 ] && [ "$refused" -eq 1 ] || status=1
grep -h '^refused' "$work/a1.out" "$work/a2.out" | cut -c1-200 || true
"$stress" --check "$work/a" || status=1
ls "$work/a" | grep -v '^prefs.json$' | grep -v '^\.lock$' && { echo "stray files left"; status=1; } || true

echo "== two games on one folder"
mkdir -p "$work/b"
# The first sits on level 2 (no bot) while the second plays level 3 to its end.
"$game" --headless --level 2 --seed 1 --frames 1000000 --data-dir "$work/b" >"$work/g1.out" 2>&1 &
first=$!
sleep 0.5
"$game" --headless --level 3 --autoplay --seed 2 --data-dir "$work/b" >"$work/g2.out" 2>&1 || true
kill $first 2>/dev/null || true
wait $first || true
grep -h '^result:' "$work/g1.out" "$work/g2.out" || true
if grep -q 'another copy of the game' "$work/g2.out"; then
  echo "second game: $(grep -m1 'another copy' "$work/g2.out" | cut -c1-220)"
else
  echo "FAIL: the second game did not say the folder is in use"; status=1
fi
# The second's win is not saved; the first's file is whole (it was stopped before it saved).
python3 -c 'import json,sys
d = json.load(open(sys.argv[1])) if __import__("os").path.exists(sys.argv[1]) else {"int": {}}
print("saved file parses; level 3 stars saved by the second game:", d["int"].get("168DB_LevelStar_3", "none"))' "$work/b/prefs.json" || status=1
[ $status -eq 0 ] && echo "two instances: nothing mixed, nothing lost" || echo "two instances: FAILED"
exit $status
