#!/usr/bin/env bash
# Runs a command under Xvfb for a while and prints what it cost: CPU seconds (user +
# system, all threads, from /proc), the CPU share of one core, and the peak and last RSS.
# Usage: bench/window/measure.sh SECONDS [--rss-log FILE] -- COMMAND...
# Screen 1280 x 1024 unless XVFB_SCREEN says otherwise. The display is left to the
# command through DISPLAY; BENCH_AFTER_START (a shell snippet) runs once the window is up.
set -euo pipefail
seconds=$1
shift
rss_log=
if [ "${1:-}" = "--rss-log" ]; then
  rss_log=$2
  shift 2
fi
[ "${1:-}" = "--" ] && shift
screen=${XVFB_SCREEN:-1280x1024x24}

inner() {
  "$@" >/tmp/measure.$$.out 2>&1 &
  pid=$!
  # The clock starts when the process has a window (or after 3 s).
  for _ in $(seq 30); do
    xdotool search --pid "$pid" >/dev/null 2>&1 && break
    sleep 0.1
  done
  [ -n "${BENCH_AFTER_START:-}" ] && PID=$pid bash -c "$BENCH_AFTER_START" &
  tick=$(getconf CLK_TCK)
  cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  start=$(cpu)
  t0=$(date +%s.%N)
  for ((i = 0; i < seconds; i++)); do
    sleep 1
    kill -0 "$pid" 2>/dev/null || break
    if [ -n "$rss_log" ]; then
      echo "$((i + 1)) $(awk '/VmRSS/{print $2}' "/proc/$pid/status")" >>"$rss_log"
    fi
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the command ended early:" >&2
    cat /tmp/measure.$$.out >&2
    exit 1
  fi
  end=$(cpu)
  t1=$(date +%s.%N)
  hwm=$(awk '/VmHWM/{print $2}' "/proc/$pid/status")
  rss=$(awk '/VmRSS/{print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v s="$start" -v e="$end" -v t="$tick" -v a="$t0" -v b="$t1" -v h="$hwm" -v r="$rss" 'BEGIN {
    cpu = (e - s) / t; wall = b - a
    printf "wall %.1f s  cpu %.2f s  per minute %.2f s  core %.2f %%  peak rss %.1f MB  rss %.1f MB\n", wall, cpu, cpu * 60 / wall, 100 * cpu / wall, h / 1024, r / 1024
  }'
  rm -f /tmp/measure.$$.out
}

if [ -n "${DISPLAY:-}" ] && [ "${MEASURE_OWN_DISPLAY:-}" = 1 ]; then
  inner "$@"
else
  export -f inner
  export seconds rss_log
  MEASURE_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 $screen" "$0" "$seconds" ${rss_log:+--rss-log "$rss_log"} -- "$@"
fi
