#!/bin/bash
# Installs what is missing (the project's packages, and muparser, which only the formula
# benchmark uses as its point of comparison), builds an optimised tree with the benchmarks in
# build-bench/, and runs them. Options are passed on to every benchmark program, for example
#   ./scripts/run-benchmarks.sh --benchmark_filter='Evaluate/' --benchmark_repetitions=5
# bench/idle_cpu.sh (the waiting window's CPU use) and bench/toys_cpu.sh (the toys' and a Life
# colony's CPU use and frame rate in the window) are run on their own.
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"

WT_PACKAGES+=(libmuparser-dev)
wt_install_packages

wt_build "$WT_ROOT/build-bench" -DCMAKE_BUILD_TYPE=Release -DWERTOLAN_TESTS=OFF -DWERTOLAN_BENCH=ON

for program in "$WT_ROOT/build-bench/bench/formula/formula_bench" \
               "$WT_ROOT/build-bench/bench/formula/kernel_bench" \
               "$WT_ROOT/build-bench/bench/platform/platform_video_bench" \
               "$WT_ROOT/build-bench/bench/plotter/plotter_bench" \
               "$WT_ROOT/build-bench/bench/games/games_life_bench"; do
  echo "=== $(basename "$program")"
  "$program" "$@"
done
