#!/usr/bin/env bash
# Builds the libFuzzer target of the project-file reader with clang, AddressSanitizer
# and the fuzzer runtime (needs the Debian packages clang and libclang-rt-14-dev).
# It is not part of the normal build or test run.
#
#   fuzz/build.sh [BUILD_FOLDER]         builds BUILD_FOLDER/fuzz_ProjectFile
#   BUILD_FOLDER/fuzz_ProjectFile -max_total_time=600 CORPUS_FOLDER tests/fixtures/fuzz-corpus
#
# Inputs that once crashed the reader are kept in tests/fixtures/fuzz-corpus/; the
# normal model tests replay them.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/../build-fuzz}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" \
  -DKDV_BUILD_GUI=OFF -DKDV_BUILD_TESTS=OFF -DKDV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target kdv_engine -j2

libs=(engine input graph catalog model app platform)
args=()
for l in "${libs[@]}"; do args+=("$build/src/libkdv_$l.a"); done
# The layers refer to each other in both directions through the registry: group them.
clang++ -std=c++20 $flags -fsanitize=fuzzer -I"$root/src" -I"$root/tests" \
  "$here/fuzz_ProjectFile.cpp" -Wl,--start-group "${args[@]}" -Wl,--end-group \
  $(pkg-config --libs pugixml) -o "$build/fuzz_ProjectFile"
echo "built $build/fuzz_ProjectFile"
