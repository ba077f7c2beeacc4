#!/usr/bin/env bash
# Fuzzes the formula engine for a bounded time: scripts/fuzz.sh [SECONDS] (default 60).
# Starts from tests/fuzz/corpus, which a plain test replays on every build. A crash fails the run and its input
# is added to that folder, so the replay test keeps failing until it is mended; with VELMORA_FUZZ_KEEP=1 the
# inputs that reached new code are merged into it as well, to be committed.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
corpus="$root/tests/fuzz/corpus"

cmake -S "$root" --preset fuzz >/dev/null
cmake --build "$build" --target formula_fuzz -j"$(nproc)"

found="$(mktemp -d)"
artifacts="$(mktemp -d)"
trap 'rm -rf "$found" "$artifacts"' EXIT
status=0
"$build/tests/fuzz/formula_fuzz" -max_total_time="$seconds" -max_len=300 -timeout=60 \
  -artifact_prefix="$artifacts/" "$found" "$corpus" || status=$?
if [ "$status" -ne 0 ]; then
  for crash in "$artifacts"/*; do [ -f "$crash" ] && cp "$crash" "$corpus/$(sha1sum "$crash" | cut -c1-40)"; done
  echo "fuzzing found a crash; its input is now in tests/fuzz/corpus" >&2
  exit "$status"
fi
if [ "${VELMORA_FUZZ_KEEP:-0}" = 1 ]; then
  "$build/tests/fuzz/formula_fuzz" -merge=1 "$corpus" "$found"
fi
