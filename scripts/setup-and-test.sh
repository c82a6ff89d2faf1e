#!/bin/bash
# Installs what is missing, builds the normal configuration and the AddressSanitizer +
# UndefinedBehaviorSanitizer one, checks the layering rule, runs every test in both (the
# window test under Xvfb included), and runs each fuzz target for a bounded time.
#
#   --werror    compiler warnings are errors in those two builds (the developer option)
#   --release   also build a packager's default Release configuration (warnings stay warnings)
#               and run its tests, the install into a temporary prefix among them
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

werror=OFF
release=0
for arg in "$@"; do
  case "$arg" in
    --werror) werror=ON ;;
    --release) release=1 ;;
    *) echo "usage: $0 [--werror] [--release]" >&2; exit 2 ;;
  esac
done

started=$(date +%s)
wt_install_packages

"$WT_ROOT/scripts/check-layers.sh"

bench=OFF
[ -f "$WT_ROOT/bench/CMakeLists.txt" ] && bench=ON

echo "=== normal build"
# Optimised, with assertions kept.
wt_build "$WT_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2" \
  -DWERTOLAN_TESTS=ON -DWERTOLAN_BENCH="$bench" -DWERTOLAN_WERROR="$werror"
ctest --test-dir "$WT_ROOT/build" -j"$WT_JOBS" --output-on-failure

echo "=== sanitizer build (ASan + UBSan)"
wt_build "$WT_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DWERTOLAN_TESTS=ON -DWERTOLAN_SANITIZE=ON -DWERTOLAN_WERROR="$werror"
ctest --test-dir "$WT_ROOT/build-sanitize" -j"$WT_JOBS" --output-on-failure

if [ "$release" = 1 ]; then
  echo "=== release build (a packager's default configuration)"
  wt_build "$WT_ROOT/build-release" -DCMAKE_BUILD_TYPE=Release
  ctest --test-dir "$WT_ROOT/build-release" -j"$WT_JOBS" --output-on-failure
fi

echo "=== fuzz targets (clang, ASan + UBSan), 20 s each"
"$WT_ROOT/fuzz/run-fuzz" 20

echo "=== all tests passed in $(( $(date +%s) - started )) s"
