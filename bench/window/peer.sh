#!/usr/bin/env bash
# The side-by-side: CPU per minute of a game being played, ours against Frozen Bubble
# (the Debian package, run only as a black box), on the same Xvfb screen (1280 x 1024).
#   ours:  the bot plays from the map for SECONDS (default 60)
#   peer:  frozen-bubble --solo, a shot every 0.75 s (Up), the aim nudged between shots
# Then both still screens: our map with nothing pressed, for SECONDS.
# Usage: bench/window/peer.sh [SECONDS]   (installs frozen-bubble when it is missing; needs root or sudo)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
game=${BUBBLEGROVE:-$here/build/release/src/bubblegrove}
[ -x "$game" ] || { echo "build the game first: ./play --help (or set BUBBLEGROVE)" >&2; exit 1; }
for tool in xvfb-run xdotool; do command -v $tool >/dev/null || { echo "missing $tool (apt-get install xvfb xauth xdotool)" >&2; exit 1; }; done
if [ ! -x /usr/games/frozen-bubble ]; then
  sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends frozen-bubble >/dev/null
fi
export SDL_AUDIODRIVER=dummy
measure="$here/bench/window/measure.sh"

# A data folder that has seen the first level once, so a start opens the map.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --frames 600 >/dev/null

echo "ours, the bot playing from the map, ${seconds} s:"
"$measure" "$seconds" -- "$game" --data-dir "$data" --autoplay --seed 7
echo "ours, the still map, ${seconds} s:"
rm -rf "$data" && mkdir -p "$data" && "$game" --headless --data-dir "$data" --frames 600 >/dev/null
"$measure" "$seconds" -- "$game" --data-dir "$data" --seed 7
echo "ours, the level list (Levels pressed on the map), ${seconds} s:"
BENCH_AFTER_START='sleep 3; w=$(xdotool search --pid $PID | head -1); eval $(xdotool getwindowgeometry --shell $w); xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT * 1196 / 1280)) click 1' \
  "$measure" "$seconds" -- "$game" --data-dir "$data" --seed 7

echo "Frozen Bubble, solo, a shot every 0.75 s, ${seconds} s:"
BENCH_AFTER_START='sleep 2; xdotool windowfocus $(xdotool search --pid $PID | tail -1); i=0; while kill -0 $PID 2>/dev/null; do xdotool key Up; sleep 0.5; if [ $((i % 4)) -lt 2 ]; then xdotool keydown Left; sleep 0.25; xdotool keyup Left; else xdotool keydown Right; sleep 0.25; xdotool keyup Right; fi; i=$((i + 1)); done 2>/dev/null' \
  "$measure" "$seconds" -- /usr/games/frozen-bubble --solo --no-sound --no-fullscreen
