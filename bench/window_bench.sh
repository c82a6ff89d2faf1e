# Shared by the window benchmarks (idle_cpu.sh, toys_cpu.sh): a private Xvfb display, the
# program started in it, and the CPU time the program has used. Source it after setting
# `work` (a scratch folder); it removes everything it started when the script exits.

xvfb_pid=
prog_pid=
wt_bench_cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap wt_bench_cleanup EXIT

# wt_bench_start_xvfb FIRST_DISPLAY SCREEN: Xvfb on the first free display number from
# FIRST_DISPLAY on (50 tried), with a screen of SCREEN (for example 1600x1200x24); sets DISPLAY.
wt_bench_start_xvfb() {
  local display= n
  for n in $(seq "$1" $(($1 + 49))); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      display=$n
      break
    fi
  done
  [ -n "$display" ] || { echo "no free display number" >&2; exit 2; }
  Xvfb ":$display" -screen 0 "$2" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  sleep 1
}

# CPU time of all the program's threads in nanoseconds: the first field of each thread's
# schedstat; without schedstat, fields 14 and 15 of /proc/PID/stat (user and system time in clock
# ticks; the command name in field 2 has no blanks here).
wt_bench_cpu_ns() {
  if [ -r "/proc/$prog_pid/schedstat" ]; then
    cat /proc/"$prog_pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
  else
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f\n", ($14 + $15) * 1e9 / hz }' "/proc/$prog_pid/stat"
  fi
}

# Drive C: in $work/xdg with saved sound settings for the default card (Sound Blaster 16 at
# 220h, IRQ 5, DMA 1 and 5, sound on), so the run starts at the desktop instead of the first
# start's window "Dźwięk"; the empty program directory lets the host lay the drive out.
wt_bench_drive() {
  mkdir -p "$work/xdg/wertolan2/C/TEMP" "$work/xdg/wertolan2/C/WERTOLAN"
  printf '\x04\x00\x20\x02\x05\x00\x01\x00\x05\x00\x01' >"$work/xdg/wertolan2/C/TEMP/sound.prf"
}
