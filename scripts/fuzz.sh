#!/usr/bin/env bash
# Fuzzes every parser of outside input for a bounded time: scripts/fuzz.sh [SECONDS] (default 60, all targets
# together). The targets (tests/fuzz/CMakeLists.txt) run side by side, as many at once as there are CPUs, and
# share the time. Each starts from its corpus, tests/fuzz/corpus/NAME/, which a plain test replays in every build.
# Writes only into build-fuzz/: the inputs that reached new code into findings/NAME/ (the next run goes on from
# them), a crash's input into crashes/NAME/, shown as bytes as well. A crash fails the run. With
# VELMORA_FUZZ_KEEP=1 the crash inputs are copied into the corpus and the findings merged into it, to be committed.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

cmake -S "$root" --preset fuzz >/dev/null
cmake --build "$build" --target fuzz_targets -j"$(nproc)"
mapfile -t targets <"$build/fuzz_targets.tsv"

# Runs one target for its share of the time; prints one line, or the crash.
fuzz_one() {
  local name program corpus max_len
  IFS=$'\t' read -r name program corpus max_len <<<"$1"
  local findings="$build/findings/$name" crashes="$build/crashes/$name" log="$build/fuzz-$name.log"
  mkdir -p "$findings" "$crashes"
  local length=()
  [ "$max_len" != 0 ] && length=(-max_len="$max_len")
  local status=0
  "$program" -max_total_time="$2" -timeout=60 -artifact_prefix="$crashes/" "${length[@]}" "$findings" "$corpus" \
    >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1), nothing found"
    [ "${VELMORA_FUZZ_KEEP:-0}" = 1 ] && "$program" -merge=1 "${length[@]}" "$corpus" "$findings" >>"$log" 2>&1
    return 0
  fi
  echo "$name: FAILED (status $status); the end of $log:" >&2
  tail -n 30 "$log" >&2
  for crash in "$crashes"/*; do
    [ -f "$crash" ] || continue
    echo "$name: the input, $crash:" >&2
    od -A d -c "$crash" | head -n 20 >&2
    if [ "${VELMORA_FUZZ_KEEP:-0}" = 1 ]; then
      cp "$crash" "$corpus/$(sha1sum "$crash" | cut -c1-40)"
      echo "$name: copied into $corpus" >&2
    fi
  done
  return "$status"
}

# The targets in rounds of one per CPU; the rounds share the time.
cpus=$(nproc)
rounds=$(((${#targets[@]} + cpus - 1) / cpus))
share=$((seconds / rounds > 0 ? seconds / rounds : 1))
failed=0
for ((first = 0; first < ${#targets[@]}; first += cpus)); do
  pids=()
  for target in "${targets[@]:first:cpus}"; do
    fuzz_one "$target" "$share" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
done
exit "$failed"
