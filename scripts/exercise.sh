#!/usr/bin/env bash
# Runs the random-input exerciser of the window program (tests/exerciser) for as
# long as asked, with any seed or a range of seeds, and keeps each session's full
# action log.
#
#   scripts/exercise.sh SEED [ACTIONS] [exerciser options...]
#   scripts/exercise.sh FIRST-LAST [ACTIONS] [exerciser options...]
#
#   ACTIONS   actions per seed (default 5000)
#   options   passed on, e.g. --strict (the known faults count too) or --print
#
# The build folder is ./build (EXERCISE_BUILD overrides); the logs go to
# <build>/exerciser-logs/seed-<N>.log. A seed that finds a fault is replayed
# exactly by running it again with the same number of actions; add it to
# tests/exerciser/replay-seeds.txt so that CTest keeps replaying it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${EXERCISE_BUILD:-$here/build}"
if [ $# -lt 1 ]; then
  sed -n '2,16p' "$0" >&2
  exit 2
fi
seeds="$1"
actions="${2:-5000}"
shift $(( $# >= 2 ? 2 : 1 ))
case "$seeds" in
  *-*) first="${seeds%-*}"; last="${seeds#*-}" ;;
  *) first="$seeds"; last="$seeds" ;;
esac
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build" --target kdv_exerciser -j"$(nproc)" > /dev/null
program="$(find "$build" -name kdv_exerciser -type f -perm -u+x | head -n 1)"
logs="$build/exerciser-logs"
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen

total=0
failed=()
for (( seed = first; seed <= last; seed++ )); do
  status=0
  "$program" --seed "$seed" --actions "$actions" --log "$logs/seed-$seed.log" "$@" || status=$?
  total=$(( total + actions ))
  if [ "$status" -ne 0 ]; then
    failed+=("$seed (exit $status)")
  fi
done
echo "exercise.sh: seeds $first to $last, $total actions asked for"
if [ ${#failed[@]} -gt 0 ]; then
  echo "exercise.sh: seeds with findings: ${failed[*]}"
  exit 1
fi
echo "exercise.sh: no findings"
