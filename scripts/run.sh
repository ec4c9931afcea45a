#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts them on the bundled catalog.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/bin/kdv-cli status "$@"
