#!/usr/bin/env bash
# The game needs no SDL library to start: a headless run loads the window platform's module
# only when it takes a screenshot, and that screenshot is the picture.
#   DesktopModuleCheck.sh BINARY
set -uo pipefail
binary=$1
if readelf -d "$binary" | grep -q 'NEEDED.*libSDL2'; then
  echo "$binary links SDL itself:"; readelf -d "$binary" | grep NEEDED; exit 1
fi
data=$(mktemp -d "${TMPDIR:-/tmp}/bubblegrove-module.XXXXXX")
trap 'rm -rf "$data"' EXIT
LD_DEBUG=files "$binary" --headless --data-dir "$data/plain" --frames 2 2>"$data/plain.log" >/dev/null || { echo "the plain run failed"; exit 1; }
if grep -q 'libSDL2' "$data/plain.log"; then echo "a headless run without a screenshot loaded SDL"; exit 1; fi
"$binary" --headless --data-dir "$data/shot" --frames 2 --screenshot "$data/shot.png" >/dev/null 2>"$data/shot.log" ||
  { echo "the screenshot run failed:"; tail -5 "$data/shot.log"; exit 1; }
[ "$(head -c 8 "$data/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG was written"; exit 1; }
echo "headless without SDL; the screenshot came through the module"
