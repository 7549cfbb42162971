#!/usr/bin/env bash
# Start-up cost: process start to the first frame shown and exit (--frames 1), in a
# window under Xvfb and headless; wall and CPU seconds and peak RSS, best of RUNS (5).
# The art is painted once first; the runs read it from the cache.
# Usage: bench/window/coldstart.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
game=${BUBBLEGROVE:-$here/build/release/src/bubblegrove}
[ -x "$game" ] || { echo "build the game first: ./play --help (or set BUBBLEGROVE)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy

best() {  # label, command...: the fastest of the runs, by wall time
  python3 - "$runs" "$@" <<'PY'
import resource, subprocess, sys, time
runs, label, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
results = []
for _ in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - t0
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    results.append((wall, cpu, after.ru_maxrss))
wall, cpu, rss = min(results)
print(f"{label:34s} wall {wall * 1000:6.1f} ms  cpu {cpu * 1000:6.1f} ms  (peak rss of all runs so far {rss / 1024:.1f} MB)")
PY
}

if [ "${1:-}" = --inner ]; then
  runs=$2
  best "window --frames 1 (the map)" "$game" --data-dir "$work/data" --frames 1
  best "window --frames 1 (level 1)" "$game" --data-dir "$work/data" --level 1 --frames 1
  exit
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export work game XDG_CACHE_HOME=$work/cache
"$game" --headless --data-dir "$work/data" --frames 600 >/dev/null  # paints the art once; the next start opens the map
best "headless --frames 1 (the map)" "$game" --headless --data-dir "$work/data" --frames 1
best "headless --frames 1 (level 1)" "$game" --headless --data-dir "$work/data" --level 1 --frames 1
# A window once, so that the renderer choice is made and remembered as on a player's second start.
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$work/data" --frames 1 >/dev/null 2>&1
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inner "$runs"
