#!/bin/bash
# Installs what is missing, builds, and starts Wertolan 2 in a window. Options after the script's
# name go to the program's host (see README.md), for example --scale 2 or --fullscreen.
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

wt_install_packages
wt_build "$WT_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2" \
  -DWERTOLAN_TESTS=OFF
exec "$WT_ROOT/build/wertolan2" "$@"
