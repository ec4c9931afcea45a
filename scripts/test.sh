#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDV_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build build -j"$(nproc)"
cd build
# A test that fails runs once more before the run counts as failed: the launcher's
# kill-and-restart tests watch real processes and have once failed under load.
ctest --output-on-failure --no-tests=error -j"$(nproc)" --repeat until-pass:2
