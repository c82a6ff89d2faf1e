#!/bin/bash
# The layering rule: only src/frontend/sdl includes SDL, and only src/platform and src/frontend
# include the host's file, time, process and thread headers; the program calls the platform API.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
status=0

sdl=$(grep -rnE '^\s*#\s*include\s*[<"]SDL' src tools bench tests --include='*.h' --include='*.cpp' \
      --include='*.hpp' --include='*.cc' 2>/dev/null | grep -vE '^(src|tests)/frontend/sdl/')
if [ -n "$sdl" ]; then
  echo "SDL is included outside src/frontend/sdl:" >&2
  echo "$sdl" >&2
  status=1
fi

host_headers='cstdio|stdio\.h|fstream|iostream|filesystem|chrono|ctime|time\.h|unistd\.h|fcntl\.h|dirent\.h|sys/[^>]*|signal\.h|csignal|pthread\.h|thread'
program=$(grep -rnE "^\s*#\s*include\s*<($host_headers)>" src --include='*.h' --include='*.cpp' \
          --include='*.hpp' --include='*.cc' 2>/dev/null | grep -vE '^src/(platform|frontend)/')
if [ -n "$program" ]; then
  echo "Program code includes host file or time headers (use the platform API):" >&2
  echo "$program" >&2
  status=1
fi

[ $status -eq 0 ] && echo "layer check passed"
exit $status
