#!/usr/bin/env bash
# Keeps the code as .clang-format and .clang-tidy describe it, for everything that
# changed since the commit named in .ci/style-base (the tree was checked up to it):
# the changed lines must be formatted, the changed sources must pass the bugprone
# and performance checks.
#
#   bash scripts/check-style.sh [BUILD_DIR]
#
# BUILD_DIR (default build) must hold compile_commands.json; the test command
# configures with CMAKE_EXPORT_COMPILE_COMMANDS. After a session, move the base
# forward: git rev-parse HEAD > .ci/style-base (in the session's last commit).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
base=$(cat .ci/style-base)
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  # A shallow clone may not reach the base: check what the last commit changed.
  if git cat-file -e "HEAD~1^{commit}" 2>/dev/null; then
    echo "check-style: $base is not in this clone; checking the last commit only"
    base=$(git rev-parse HEAD~1)
  else
    echo "check-style: $base is not in this clone and HEAD has no parent; nothing to compare"
    exit 0
  fi
fi

patterns=('src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp' 'fuzz/*.h')
format_diff=$(git clang-format --quiet --diff "$base" -- "${patterns[@]}" || true)
if [ -n "$format_diff" ] && [ "$format_diff" != "no modified files to format" ]; then
  echo "check-style: lines changed since $base are not formatted (run: git clang-format $base):" >&2
  echo "$format_diff" | head -60 >&2
  exit 1
fi
echo "clang-format: the changed lines are formatted"

mapfile -t changed < <(git diff --name-only --diff-filter=AMR "$base" HEAD -- 'src/*.cpp')
if [ ${#changed[@]} -eq 0 ]; then
  echo "clang-tidy: no source changed since $base"
  exit 0
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-style: $build/compile_commands.json is missing (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)" >&2
  exit 1
fi
echo "clang-tidy: ${#changed[@]} changed sources"
printf '%s\n' "${changed[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*'
