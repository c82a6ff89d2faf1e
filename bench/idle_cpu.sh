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
xvfb_pid=
prog_pid=
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

display=
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 2; }
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
sleep 1

XDG_DATA_HOME="$work/xdg" "$exe" --scale 2 >"$work/out.log" 2>&1 &
prog_pid=$!
sleep "$settle_seconds"
kill -0 "$prog_pid" 2>/dev/null || { echo "wertolan2 ended early:" >&2; cat "$work/out.log" >&2; exit 1; }

# CPU time of all the process's threads in nanoseconds: the first field of each thread's
# schedstat; without schedstat, fields 14 and 15 of /proc/PID/stat (user and system time in clock
# ticks; the command name in field 2 has no blanks here).
cpu_ns() {
  if [ -r "/proc/$prog_pid/schedstat" ]; then
    cat /proc/"$prog_pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
  else
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f\n", ($14 + $15) * 1e9 / hz }' "/proc/$prog_pid/stat"
  fi
}
start_cpu=$(cpu_ns)
start_ns=$(date +%s%N)
sleep "$seconds"
end_cpu=$(cpu_ns)
end_ns=$(date +%s%N)

awk -v cpu=$((end_cpu - start_cpu)) -v ns=$((end_ns - start_ns)) 'BEGIN {
  printf "idle CPU: %.2f %% of one core (%.3f s of CPU over %.1f s, SDL front end under Xvfb)\n",
         100 * cpu / ns, cpu / 1e9, ns / 1e9
}'
