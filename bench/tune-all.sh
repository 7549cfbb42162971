#!/usr/bin/env bash
# Times a full tuning run of every level (the bot plays each on its seeds) into a scratch
# folder, so the shipped levels stay as they are. Extra arguments go to levelgen
# (for example --tune-levels 1-40 for a short run).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/bench-release"
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DBG_BUILD_TESTS=OFF -DBG_BUILD_BENCH=OFF
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp "$here/assets/Data/level/tuning.csv" "$out/"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
start=$(date +%s)
"$build/tools/levelgen/levelgen" --out "$out" --tuning "$out/tuning.csv" --tune "$@"
end=$(date +%s)
echo "tuning run: $((end - start)) s (target: 900 s)"
