#!/bin/bash
# The real window: starts wertolan2 under Xvfb, moves the pointer and presses a key with xdotool,
# compares screenshots of the window with the headless rendering of the same input, and ends the
# program with SIGTERM.
#
#   window_test.sh WERTOLAN2 WINDOW_COMPARE WORK_DIR
set -u
exe=$1
compare=$2
work=$3
scale=2
# The pointer in window pixels, and where that is on the 640 x 480 screen.
window_x=401
window_y=301
screen_x=$((window_x / scale))
screen_y=$((window_y / scale))

rm -rf "$work"
mkdir -p "$work"
# Both runs start with saved sound settings for the default card, so they open at the desktop
# (the empty program directory lets the host lay drive C: out as on a first run).
for home in headless-home window-home; do
  mkdir -p "$work/$home/wertolan2/C/TEMP" "$work/$home/wertolan2/C/WERTOLAN"
  printf '\x04\x00\x20\x02\x05\x00\x01\x00\x05\x00\x01' >"$work/$home/wertolan2/C/TEMP/sound.prf"
done
unset WAYLAND_DISPLAY

fail() {
  echo "window test: $*" >&2
  exit 1
}

xvfb_pid=
prog_pid=
cleanup() {
  if [ -n "$prog_pid" ]; then
    kill "$prog_pid" 2>/dev/null
    # Let it shut down while its display is still there.
    for _ in $(seq 1 50); do
      kill -0 "$prog_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$prog_pid" 2>/dev/null
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# The headless front end renders the same input first. The screen animates, so it is shot at
# every timer tick from the pointer move on (0.5 s) to 20 s, a stretch in which the window is
# photographed; then the key, with a shot just before it and one after it.
ticks=364
{
  echo "wait 500 ms"
  echo "move $screen_x $screen_y"
  for i in $(seq -w 0 $ticks); do
    echo "shot moved-$i pointer"
    echo "wait 1 ticks"
  done
  echo "shot before-key pointer"
  echo "key Esc"
  echo "wait 1000 ms"
  echo "shot after-key pointer"
} >"$work/script.txt"
XDG_DATA_HOME="$work/headless-home" \
  "$exe" --headless --script "$work/script.txt" --shots "$work/shots" --date 2000-09-07T12:00:00 ||
  fail "the headless run failed"
moved_shots=("$work"/shots/moved-*.png)

# A display number nobody uses.
display=
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 1 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start (see $work/xvfb.log)"

# In a sanitizer build, the system's display and sound libraries (D-Bus, Mesa, ALSA plug-ins
# that are unloaded again) leave allocations LeakSanitizer cannot attribute; leaks are checked in
# the headless run and the unit tests instead. Each run has a drive C: of its own: a second copy
# on the same drive would see the first one's window file and refuse to start, as it should.
ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" XDG_DATA_HOME="$work/window-home" \
  "$exe" --scale "$scale" --date 2000-09-07T12:00:00 >"$work/window.out" 2>&1 &
prog_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Wertolan 2$' | head -n 1)
[ -n "$window" ] || fail "no window appeared"
xdotool windowfocus --sync "$window" 2>/dev/null

# Takes screenshots of the window until one passes `window_compare MODE ...` (the window
# presents at its next retrace, and input takes a moment to arrive). The pointer move is
# repeated before each: while the program starts it places the pointer itself.
matches() {
  local name=$1
  shift
  for _ in $(seq 1 40); do
    xdotool mousemove --window "$window" "$window_x" "$window_y"
    sleep 0.25
    import -window "$window" "$work/window-$name.png" 2>>"$work/import.log" || continue
    if "$compare" "$1" "$work/window-$name.png" "${@:2}" >"$work/compare-$name.log" 2>&1; then
      cat "$work/compare-$name.log"
      return 0
    fi
  done
  cat "$work/compare-$name.log" >&2
  return 1
}

matches moved any "${moved_shots[@]}" ||
  fail "after the pointer move the window does not show what the headless front end renders"
xdotool key --window "$window" Escape
matches key effect "$work/shots/before-key.png" "$work/shots/after-key.png" "${moved_shots[@]}" ||
  fail "after the key the window does not show what the headless front end renders"

# SIGTERM ends the program through its orderly shutdown, with exit code 0.
kill -TERM "$prog_pid"
for _ in $(seq 1 100); do
  kill -0 "$prog_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$prog_pid" 2>/dev/null && fail "the program did not end on SIGTERM"
wait "$prog_pid"
status=$?
prog_pid=
if [ "$status" -ne 0 ]; then
  grep -v '^ALSA lib' "$work/window.out" >&2
  fail "the program ended with exit code $status"
fi
echo "window test passed"
