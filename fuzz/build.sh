#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer, UndefinedBehaviorSanitizer
# and the fuzzer runtime. Needs the Debian packages clang and libclang-rt-14-dev
# (apt-get install clang libclang-rt-14-dev); fuzzing is not part of the normal build
# or test run.
#
#   fuzz/build.sh [BUILD_FOLDER] [TARGET...]   builds BUILD_FOLDER/fuzz_<name> (default: all)
#   fuzz/run.sh SECONDS [TARGET...]            runs them (see there)
#
# Targets:
#   fuzz_ProjectFile       the project-file reader
#   fuzz_DataPacketTable   the data-packet XML table reader
#   fuzz_FilterExpression  the filter-expression parser
#   fuzz_IniFile           the INI reader and writer
#   fuzz_FieldText         typed text of number fields in every unit of the bundled unit table
#
# Seed inputs live in fuzz/corpus/<target>/. Inputs that once crashed a target are kept
# in tests/fixtures/fuzz-corpus/ (project files) and tests/fixtures/fuzz-<name>/ (fuzz_<name>); the
# normal tests replay them.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/../build-fuzz}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_ProjectFile fuzz_DataPacketTable fuzz_FilterExpression fuzz_IniFile fuzz_FieldText)
fi
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" \
  -DKDV_BUILD_GUI=OFF -DKDV_BUILD_TESTS=OFF -DKDV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target kdv_engine -j2

libs=(engine input graph catalog model app platform)
args=()
for l in "${libs[@]}"; do args+=("$build/src/libkdv_$l.a"); done
for t in "${targets[@]}"; do
  # The layers refer to each other in both directions through the registry: group them.
  clang++ -std=c++20 $flags -fsanitize=fuzzer -Wall -Wextra -I"$root/src" -I"$root/tests" \
    -DKDV_FUZZ_DATA_DIR="\"$root/data/db\"" \
    "$here/$t.cpp" -Wl,--start-group "${args[@]}" -Wl,--end-group \
    $(pkg-config --libs pugixml) -o "$build/$t"
  echo "built $build/$t"
done
