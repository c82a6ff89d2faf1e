#!/bin/bash
# Host CPU of the SDL front end while a toy animates or a Life colony runs at delay 0: starts
# wertolan2 in a window under Xvfb, opens the tool with xdotool clicks, lets it settle, then reads
# the process's CPU time from /proc over 20 seconds and prints the share of one core, with the
# frames the window presented a second meanwhile (WERTOLAN_PRESENT_STATS). Goals: Art Line and
# Gwiazdki at most 5 % of one core; Life presents at least 30 frames a second.
#
#   bench/toys_cpu.sh artline|stars|life [WERTOLAN2] [SECONDS]
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
what=${1:-artline}
exe=${2:-$root/build/wertolan2}
seconds=${3:-20}
settle_seconds=3
[ -x "$exe" ] || { echo "no executable at $exe (build first, or pass its path)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is not installed" >&2; exit 2; }

work=$(mktemp -d)
source "$root/bench/window_bench.sh"
wt_bench_start_xvfb 191 1280x1024x24
wt_bench_drive

WERTOLAN_PRESENT_STATS=1 XDG_DATA_HOME="$work/xdg" "$exe" --scale 1 >"$work/out.log" 2>&1 &
prog_pid=$!
sleep 3  # the desktop and its icons are up
kill -0 "$prog_pid" 2>/dev/null || { echo "wertolan2 ended early:" >&2; cat "$work/out.log" >&2; exit 1; }
window=$(xdotool search --sync --pid "$prog_pid" --name "Wertolan 2" | head -1)
[ -n "$window" ] || { echo "no window found" >&2; exit 1; }

# A click at a point of the 640 x 480 screen (scale 1).
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15  # held for a few polls, also while a colony keeps the program busy
  xdotool mouseup 1
  sleep "${3:-1}"
}

case "$what" in
  artline) click 80 140 ;;
  stars) click 118 140 ;;
  life)
    click 118 77 1          # the Life icon: the window opens at the pointer
    click 135 371           # "Kolonie"
    click 170 381           # "Losowa"
    click 164 350 0.3       # "Start"
    life_start_ns=$(date +%s%N)
    xdotool mousemove --window "$window" 600 300
    ;;
  *) echo "unknown tool $what (artline, stars, life)" >&2; exit 2 ;;
esac
sleep "$settle_seconds"
[ -n "${WT_BENCH_SHOT:-}" ] && command -v import >/dev/null && import -window root "$WT_BENCH_SHOT"

lines_before=$(grep -c "present:" "$work/out.log")
start_cpu=$(wt_bench_cpu_ns)
start_ns=$(date +%s%N)
sleep "$seconds"
end_cpu=$(wt_bench_cpu_ns)
end_ns=$(date +%s%N)

awk -v cpu=$((end_cpu - start_cpu)) -v ns=$((end_ns - start_ns)) -v what="$what" 'BEGIN {
  printf "%s CPU: %.2f %% of one core (%.3f s of CPU over %.1f s, SDL front end under Xvfb)\n",
         what, 100 * cpu / ns, cpu / 1e9, ns / 1e9
}'
grep "present:" "$work/out.log" | tail -n +"$((lines_before + 1))" | awk '{ frames += $3; secs += $6 }
  END { if (secs > 0) printf "presented: %.1f frames a second over %.0f s\n", frames / secs, secs }'

# Life: stop the colony and show its statistics; with WT_BENCH_SHOT the box is kept as a picture
# from which the generations per second follow.
if [ "$what" = life ]; then
  click 164 350 0
  life_end_ns=$(date +%s%N)
  sleep 1
  click 193 371 2
  [ -n "${WT_BENCH_SHOT:-}" ] && command -v import >/dev/null && import -window root "$WT_BENCH_SHOT"
  awk -v ns=$((life_end_ns - life_start_ns)) 'BEGIN { printf "the colony ran %.2f s (statistics box in WT_BENCH_SHOT)\n", ns / 1e9 }'
fi
