#!/usr/bin/env bash
# Fuzzes the formula engine for a bounded time: scripts/fuzz.sh [SECONDS] (default 60).
# Builds in build-fuzz with clang; exits non-zero when the fuzzer finds a crash, leaving the input that caused
# it in build-fuzz/fuzz-artifacts/.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
  -DVELMORA_FUZZ=ON -DVELMORA_GUI=OFF -DVELMORA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target formula_fuzz -j2

# A few formulas to start from, written fresh for every run so nothing binary lives in the repository.
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
formulas=(
  '-4*exp(-x^2-y^2)' 'SIN(X)*COS(Y)' 'X^2+Y^2' 'SQRT(ABS(X*Y))+LN(2+X)' 'FA(5)/ARCTAN(X)' '2^3^2' '-2^2'
  'ARCSIN(X)+ARCCOS(Y)' 'TAN(PI/2)' '(-8)^(1/3)' 'X^(-2)' '1,5*X' '1..2' ')X(' 'X+' '2PI' 'EXP(1000)'
  'SQR(X)-T*Z+K/N+R^S' '((((X))))' '0^(-1)'
)
for i in "${!formulas[@]}"; do printf '%s' "${formulas[$i]}" > "$corpus/formula$i"; done

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
"$build/tests/fuzz/formula_fuzz" -max_total_time="$seconds" -max_len=300 -timeout=60 \
  -artifact_prefix="$artifacts/" "$corpus"
