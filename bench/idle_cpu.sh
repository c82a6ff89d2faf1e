#!/bin/bash
# CPU use of the SDL front end while the program waits: starts wertolan2 in a window under Xvfb,
# lets it settle, then reads its user and system time from /proc over 20 seconds and prints the
# share of one core. Goal: at most 1 %.
#
#   bench/idle_cpu.sh [WERTOLAN2] [SECONDS]
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=${1:-$root/build/wertolan2}
seconds=${2:-20}
settle_seconds=3
[ -x "$exe" ] || { echo "no executable at $exe (build first, or pass its path)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d)
source "$root/bench/window_bench.sh"
wt_bench_start_xvfb 141 1600x1200x24
wt_bench_drive

XDG_DATA_HOME="$work/xdg" "$exe" --scale 2 >"$work/out.log" 2>&1 &
prog_pid=$!
sleep "$settle_seconds"
kill -0 "$prog_pid" 2>/dev/null || { echo "wertolan2 ended early:" >&2; cat "$work/out.log" >&2; exit 1; }

start_cpu=$(wt_bench_cpu_ns)
start_ns=$(date +%s%N)
sleep "$seconds"
end_cpu=$(wt_bench_cpu_ns)
end_ns=$(date +%s%N)

awk -v cpu=$((end_cpu - start_cpu)) -v ns=$((end_ns - start_ns)) 'BEGIN {
  printf "idle CPU: %.2f %% of one core (%.3f s of CPU over %.1f s, SDL front end under Xvfb)\n",
         100 * cpu / ns, cpu / 1e9, ns / 1e9
}'
