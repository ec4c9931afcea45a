#!/usr/bin/env bash
# The long-session memory check of the window program (tests/soak): builds it and
# runs it twice, once plainly and once in the sanitizer build under
# LeakSanitizer. Not part of the normal test run.
#
#   scripts/soak.sh [plain-build-folder] [sanitizer-build-folder]
#        (defaults: ../build-soak and ../build-asan)
#
# Extra arguments for the program go in SOAK_ARGS, e.g. SOAK_ARGS="--rounds 100".
# Set SOAK_SKIP_ASAN=1 to run only the plain build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
plain="${1:-$here/../build-soak}"
asan="${2:-$here/../build-asan}"
read -r -a extra <<< "${SOAK_ARGS:-}"
export QT_QPA_PLATFORM=offscreen
status=0

echo "== plain build: $plain"
cmake -S "$here" -B "$plain" -DKDV_BUILD_BENCH=OFF > /dev/null
cmake --build "$plain" --target kdv_soak -j"$(nproc)"
"$plain/bin/kdv_soak" "${extra[@]}" || status=$?

if [ "${SOAK_SKIP_ASAN:-0}" != 1 ]; then
  echo "== sanitizer build: $asan"
  if [ ! -f "$asan/CMakeCache.txt" ]; then
    echo "soak.sh: $asan is not configured; run scripts/sanitize.sh first" >&2
    exit 2
  fi
  # Configured again in place (its sanitizer flags stay in the cache), so a
  # folder made before the session program existed learns about it.
  cmake -S "$here" -B "$asan" > /dev/null
  cmake --build "$asan" --target kdv_soak -j"$(nproc)"
  # The allocator keeps freed blocks in quarantine and its own bookkeeping, so
  # the resident figures run higher than in the plain build; a small quarantine
  # keeps the growth check meaningful while leaks and memory faults still count.
  export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16"
  export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  "$asan/bin/kdv_soak" "${extra[@]}" || status=$?
fi
exit "$status"
