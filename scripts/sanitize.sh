#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# separate folder and runs every test there. Not part of the normal test run:
# the instrumented build is slow (expect 20+ minutes on two cores).
#
#   scripts/sanitize.sh [build-folder]      (default: ../build-asan)
#
# Memory faults, undefined behaviour and leaks all fail the run. Leaks inside
# system libraries (fontconfig, Qt's platform plugins, ...) are suppressed by
# scripts/lsan.supp; leaks in our own code are never suppressed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/../build-asan}"
compiler="${CXX:-g++}"

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1 -g"

# Debug keeps the assertions on and adds no optimisation flag of its own, so
# -O1 above is the one that counts.
cmake -S "$here" -B "$build" \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DKDV_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --no-tests=error -j"$(nproc)"
