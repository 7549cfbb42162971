#!/usr/bin/env bash
# Memory over a long play: the bot plays from the map in a window under Xvfb for
# MINUTES (default 30) and the RSS is recorded once a second into FILE (default
# rss.log: seconds, KB). Prints the peak and how much the RSS grew after minute 2.
# Usage: bench/window/rss.sh [MINUTES] [FILE]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
minutes=${1:-30}
log=${2:-rss.log}
game=${BUBBLEGROVE:-$here/build/release/src/bubblegrove}
[ -x "$game" ] || { echo "build the game first: ./play --help (or set BUBBLEGROVE)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --frames 600 >/dev/null
: >"$log"
"$here/bench/window/measure.sh" $((minutes * 60)) --rss-log "$log" -- "$game" --data-dir "$data" --autoplay --seed 11
awk 'NR == 120 { at2 = $2 } { if ($2 > peak) peak = $2; last = $2; if (NR >= 120 && $2 > high) high = $2 }
     END { printf "rss at minute 2 %.1f MB, at the end %.1f MB, highest after minute 2 %.1f MB (growth %.1f MB), peak %.1f MB\n",
           at2 / 1024, last / 1024, high / 1024, (high - at2) / 1024, peak / 1024 }' "$log"
