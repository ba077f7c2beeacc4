#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the core's tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded fuzzing run of the formula engine, then the whole suite (core, GUI on
# the offscreen platform, end to end), whose CTest summary closes the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc)

echo "== core tests under sanitizers"
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_GUI=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build build-san -j"$jobs"
ctest --test-dir build-san -j"$jobs" --output-on-failure

echo "== fuzzing the formula engine"
./scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-60}"

echo "== all tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build -j"$jobs" --output-on-failure
