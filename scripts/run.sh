#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts them on the bundled catalog.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
# kdv.bin is a desktop program: it needs a display (X11 or Wayland), or a Qt
# platform chosen through QT_QPA_PLATFORM.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: built build/bin/kdv.bin, but there is no display to show its windows on" >&2
  echo "(neither DISPLAY nor WAYLAND_DISPLAY nor QT_QPA_PLATFORM is set)." >&2
  echo "Start it on a virtual display instead:  xvfb-run -a bash scripts/run.sh" >&2
  exit 2
fi
exec build/bin/kdv.bin "$@"
