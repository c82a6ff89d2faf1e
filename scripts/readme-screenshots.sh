#!/bin/bash
# Takes the README's screenshots with the headless front end: docs/screenshots/desktop.png,
# help.png and messagebox.png, from the script readme-screenshots.txt beside this file.
#
#   scripts/readme-screenshots.sh [path/to/wertolan2]
#
# Without an argument it uses build/wertolan2, building it first when it is missing. The run
# gets a drive C: of its own in a temporary folder, so nothing of the user's is read or changed.
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

program=${1:-"$WT_ROOT/build/wertolan2"}
if [ ! -x "$program" ]; then
  if [ $# -gt 0 ]; then
    echo "readme-screenshots: no program at $program" >&2
    exit 1
  fi
  wt_build "$WT_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERTOLAN_TESTS=OFF
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/wt_screenshots_XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c/TEMP" "$work/c/WERTOLAN" "$work/shots"
# Saved sound settings for the host's default card (Sound Blaster 16 at 220h, IRQ 5, DMA 1 and
# 5, sound on), so the run starts at the desktop instead of the first start's window "Dźwięk";
# the empty program directory lets the host lay drive C: out as on a first run.
printf '\x04\x00\x20\x02\x05\x00\x01\x00\x05\x00\x01' > "$work/c/TEMP/sound.prf"

XDG_DATA_HOME="$work/xdg" HOME="$work" "$program" --headless --drive "C=$work/c" \
  --script "$WT_ROOT/scripts/readme-screenshots.txt" --shots "$work/shots"

out="$WT_ROOT/docs/screenshots"
mkdir -p "$out"
for name in desktop help messagebox; do
  if [ ! -s "$work/shots/$name.png" ]; then
    echo "readme-screenshots: the run made no $name.png" >&2
    exit 1
  fi
  cp "$work/shots/$name.png" "$out/$name.png"
  echo "$out/$name.png"
done
