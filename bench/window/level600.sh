#!/usr/bin/env bash
# A whole headless bot run of level 600, process start to exit: how many times faster than
# real time it plays (frames / 60 over the wall time), best of RUNS (5), the art cache warm.
# Usage: bench/window/level600.sh [RUNS] [LEVEL]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
level=${2:-600}
game=${BUBBLEGROVE:-$here/build/release/src/bubblegrove}
[ -x "$game" ] || { echo "build the game first: ./play --help (or set BUBBLEGROVE)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
"$game" --headless --data-dir "$work/warm" --frames 1 >/dev/null  # paints the art into the cache
python3 - "$runs" "$game" "$level" "$work" <<'PY'
import re, resource, subprocess, sys, time
runs, game, level, work = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
best = None
for i in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    out = subprocess.run([game, "--headless", "--data-dir", f"{work}/d{i}", "--level", level, "--autoplay", "--seed", "1"],
                         capture_output=True, text=True, check=True).stdout
    wall = time.perf_counter() - t0
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    frames = int(re.search(r"frames=(\d+)", out).group(1))
    if best is None or wall < best[0]:
        best = (wall, cpu, frames, out.strip())
wall, cpu, frames, line = best
print(line)
print(f"level {level}: {frames} frames ({frames / 60:.1f} s of play) in {wall * 1000:.0f} ms wall, {cpu * 1000:.0f} ms cpu: "
      f"{frames / 60 / wall:.0f}x real time (wall), {frames / 60 / cpu:.0f}x (cpu); peak rss {after.ru_maxrss / 1024:.1f} MB")
PY
