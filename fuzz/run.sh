#!/usr/bin/env bash
# Runs the libFuzzer targets built by fuzz/build.sh, one after the other.
#
#   fuzz/run.sh SECONDS [TARGET...]      (default: every target)
#
# Each target runs for SECONDS in one job with one worker, starting from its seed
# corpus (fuzz/corpus/<target>/, and the replayed crash inputs in tests/fixtures/)
# and a working corpus outside the tree that grows from run to run. Crashing inputs
# land in the target's artifacts folder. At the end one line per target tells the
# runs, the time and the number of crash artifacts (all, and new in this run).
#
# Environment: KDV_FUZZ_BUILD (default ../build-fuzz beside the checkout),
# KDV_FUZZ_WORK (working corpora, artifacts, logs; default ../fuzz-work), TMPDIR (scratch
# files of the targets; default /dev/shm when there is one).
set -euo pipefail

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${KDV_FUZZ_BUILD:-$root/../build-fuzz}"
work="${KDV_FUZZ_WORK:-$root/../fuzz-work}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_ProjectFile fuzz_DataPacketTable fuzz_FilterExpression fuzz_IniFile fuzz_FieldText)
fi

# The targets write scratch files for every input (and saving syncs them to the disk):
# keep them in memory where possible.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

summary=()
for t in "${targets[@]}"; do
  bin="$build/$t"
  if [ ! -x "$bin" ]; then
    echo "$bin is missing: run fuzz/build.sh first" >&2
    exit 1
  fi
  dir="$work/$t"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  seeds=()
  [ -d "$here/corpus/$t" ] && seeds+=("$here/corpus/$t")
  [ -d "$root/tests/fixtures/fuzz-${t#fuzz_}" ] && seeds+=("$root/tests/fixtures/fuzz-${t#fuzz_}")
  [ "$t" = fuzz_ProjectFile ] && seeds+=("$root/tests/fixtures/fuzz-corpus")
  dict=()
  [ -f "$here/$t.dict" ] && dict=(-dict="$here/$t.dict")
  before=$(find "$dir/artifacts" -type f | wc -l)
  log="$dir/run-$(date -u +%Y%m%dT%H%M%SZ).log"
  start=$(date +%s)
  # With -jobs the fuzzer runs in a child that logs to fuzz-0.log in the working folder.
  (cd "$dir" && rm -f fuzz-0.log &&
    "$bin" -jobs=1 -workers=1 -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
      -artifact_prefix="$dir/artifacts/" "${dict[@]}" "$dir/corpus" "${seeds[@]}" >/dev/null 2>&1 || true
    [ -f fuzz-0.log ] && mv fuzz-0.log "$log")
  took=$(( $(date +%s) - start ))
  runs=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$log" 2>/dev/null | tail -1 | grep -o '[0-9]*$' || true)
  # A crash may cut the final statistics: the last progress line ("#RUNS ...") then.
  [ -z "$runs" ] && runs=$(grep -ho '^#[0-9]*' "$log" 2>/dev/null | tail -1 | tr -d '#' || true)
  after=$(find "$dir/artifacts" -type f | wc -l)
  line="$t: runs ${runs:-?}, time ${took}s, crashes $after (new $((after - before))), log $log"
  echo "$line"
  summary+=("$line")
done
echo
printf '%s\n' "${summary[@]}"
