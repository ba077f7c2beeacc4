#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the Qt-free layers' tests under AddressSanitizer and
# UndefinedBehaviorSanitizer; the drawing shared by two threads, the picture files and the frames of animations
# drawn side by side under ThreadSanitizer; then the whole suite (every layer, GUI on the offscreen platform, end
# to end) in build/, whose CTest summary closes the run. Every build replays the fuzzing corpora of the parsers of
# outside input; VELMORA_FUZZ_SECONDS=60 adds a fuzzing run of that many seconds (scripts/fuzz.sh). Each preset
# builds into a folder of its own (build-san, build-tsan, build, and build-fuzz when fuzzing); nothing else is
# written. Every stage says how long it took.
# Compilations go through ccache, so a second run (from another clone too) rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
TIMEFORMAT="   %0R s (CPU: %0U s user, %0S s system)"
time ./scripts/install-deps.sh test
jobs=$(nproc)
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi

echo "== Qt-free layers under AddressSanitizer and UndefinedBehaviorSanitizer"
time {
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j"$jobs"
}
time ctest --preset sanitize -j"$jobs"

fuzz_seconds="${VELMORA_FUZZ_SECONDS:-0}"
if [ "$fuzz_seconds" != 0 ]; then
  echo "== fuzzing the parsers of outside input"
  time ./scripts/fuzz.sh "$fuzz_seconds"
fi

echo "== the drawing shared by two threads, the picture files and animations under ThreadSanitizer"
time {
  cmake --preset threads >/dev/null
  cmake --build --preset threads -j"$jobs"
}
time ctest --preset threads -j"$jobs"

echo "== all tests"
time {
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$jobs"
}
time ctest --preset release -j"$jobs"
