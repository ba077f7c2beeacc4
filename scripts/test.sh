#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the Qt-free layers' tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the drawing shared by two threads under ThreadSanitizer, a bounded fuzzing run of the
# formula engine, then the whole suite (every layer, GUI on the offscreen platform, end to end), whose CTest summary
# closes the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh test
jobs=$(nproc)

echo "== Qt-free layers under sanitizers"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

echo "== the drawing shared by two threads under ThreadSanitizer"
cmake --preset threads >/dev/null
cmake --build --preset threads -j"$jobs"
ctest --preset threads -j"$jobs"

echo "== fuzzing the formula engine"
./scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-60}"

echo "== all tests"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"
