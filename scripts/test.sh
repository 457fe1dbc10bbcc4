#!/usr/bin/env bash
# Installs what is missing, builds the library and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole suite through CTest.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/deps.sh"

# Every C++ file must already be formatted as .clang-format says (`cmake --build <dir> --target format`).
if ! (cd "$ROOT" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror); then
  echo "Files above differ from .clang-format; run the format target." >&2
  exit 1
fi

BUILD="$ROOT/build/asan"
JOBS="$(nproc)"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DPANEL_SANITIZE=ON -DPANEL_WERROR=ON -DPANEL_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
# Tests that start the stand-in service use their own free ports, so they can run in parallel.
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 300
