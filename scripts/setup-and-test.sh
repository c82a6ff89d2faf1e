#!/bin/bash
# Installs what is missing, builds the normal configuration and the AddressSanitizer +
# UndefinedBehaviorSanitizer one, checks the layering rule, runs every test in both (the
# window test under Xvfb included), and runs each fuzz target for a bounded time.
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

started=$(date +%s)
wt_install_packages

"$WT_ROOT/scripts/check-layers.sh"

bench=OFF
[ -f "$WT_ROOT/bench/CMakeLists.txt" ] && bench=ON

echo "=== normal build"
# Optimised, with assertions kept.
wt_build "$WT_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2" \
  -DWERTOLAN_TESTS=ON -DWERTOLAN_BENCH="$bench"
ctest --test-dir "$WT_ROOT/build" -j"$WT_JOBS" --output-on-failure

echo "=== sanitizer build (ASan + UBSan)"
wt_build "$WT_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DWERTOLAN_TESTS=ON -DWERTOLAN_SANITIZE=ON
ctest --test-dir "$WT_ROOT/build-sanitize" -j"$WT_JOBS" --output-on-failure

echo "=== fuzz targets (clang, ASan + UBSan), 20 s each"
"$WT_ROOT/fuzz/run-fuzz" 20

echo "=== all tests passed in $(( $(date +%s) - started )) s"
