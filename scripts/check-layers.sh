#!/bin/bash
# The layer rules of docs/ARCHITECTURE.md, checked on the sources: which src/ folders a folder's
# files may include, that only src/frontend/sdl includes SDL, that only src/platform and
# src/frontend include the host's file, time, process and thread headers, and that the program
# reaches the machine only through the platform API (it never includes a device class's header,
# names the Machine or asks for the current one). Prints every breach and fails when there is one.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
status=0

breach() {
  echo "$1" >&2
  echo "$2" >&2
  status=1
}

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.cc' \) 2>/dev/null | sort; }

# --- Which folders a folder may include (the first matching prefix counts) -------------------
# The leaves; the devices of the virtual PC; the toolkit; the program's services; the tools;
# the desktop; the front ends and the host, which builds the machine and runs the program.
leaves="codepage fonts pictures real48"
platform="platform $leaves"
toolkit="ui $platform"
services="help sound formula formula_errors $toolkit"
tools="plotter calc games toys systools"
allowed_for() {
  case "$1" in
    codepage*) echo "codepage" ;;
    fonts*) echo "fonts codepage" ;;
    pictures*) echo "pictures" ;;
    real48*) echo "real48" ;;
    formula_errors*) echo "formula_errors formula help $toolkit" ;;
    formula*) echo "formula" ;;
    platform*) echo "$platform" ;;
    ui*) echo "$toolkit" ;;
    help*) echo "help $toolkit" ;;
    sound*) echo "sound help $toolkit" ;;
    plotter* | calc* | games* | toys* | systools*) echo "${1%%/*} $services" ;;
    app*) echo "app $tools $services" ;;
    frontend/host*) echo "frontend app $platform" ;;
    frontend*) echo "frontend $platform" ;;
    *) echo "" ;;
  esac
}

for file in $(sources src); do
  folder=${file#src/}
  folder=${folder%/*}
  allowed=" $(allowed_for "$folder") "
  while IFS= read -r line; do
    target=$(sed -E 's/^[^"]*"([^"/]+)\/.*/\1/' <<<"$line")
    [ "$target" = "$line" ] && continue  # an include without a folder: the file's own folder
    case "$allowed" in
      *" $target "*) ;;
      *) breach "$file may not include $target/ (its layer allows: $(allowed_for "$folder")):" "  $line" ;;
    esac
  done < <(grep -E '^\s*#\s*include\s*"' "$file")
done

# --- SDL only in the SDL front end -------------------------------------------------------------
sdl=$(grep -rnE '^\s*#\s*include\s*[<"]SDL' src tools bench tests --include='*.h' --include='*.cpp' \
      --include='*.hpp' --include='*.cc' 2>/dev/null | grep -vE '^(src|tests)/frontend/sdl/')
[ -n "$sdl" ] && breach "SDL is included outside src/frontend/sdl:" "$sdl"

# --- The host's files, clock, processes and threads only below the platform API ----------------
host_headers='cstdio|stdio\.h|fstream|iostream|filesystem|chrono|ctime|time\.h|unistd\.h|fcntl\.h|dirent\.h|sys/[^>]*|signal\.h|csignal|pthread\.h|thread|termios\.h|pty\.h'
program=$(grep -rnE "^\s*#\s*include\s*<($host_headers)>" src --include='*.h' --include='*.cpp' \
          --include='*.hpp' --include='*.cc' 2>/dev/null | grep -vE '^src/(platform|frontend)/')
[ -n "$program" ] && breach "Program code includes host file or time headers (use the platform API):" "$program"

# --- The devices' classes only below the platform API (the program includes their API headers) -
devices=$(grep -rnE '^\s*#\s*include\s*"[^"]*_device\.h"' src --include='*.h' --include='*.cpp' 2>/dev/null |
          grep -vE '^src/(platform|frontend)/')
[ -n "$devices" ] && breach "Program code includes a device class's header (include its API header):" "$devices"

# --- The machine itself only below the platform API --------------------------------------------
machine=$(grep -rnE '\bMachine\b|\bCurrent\(\)' src --include='*.h' --include='*.cpp' 2>/dev/null |
          grep -vE '^src/(platform|frontend)/' | grep -vE '^\S+:[0-9]+:\s*//')
[ -n "$machine" ] && breach "Program code reaches the machine directly (use the platform API's calls):" "$machine"

[ $status -eq 0 ] && echo "layer check passed"
exit $status
