#!/usr/bin/env bash
# Installs what building and running need, and builds the program (velmora and velmora-gui) into
# build-program/bin/, optimised across files. scripts/test.sh builds the tests and benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
cmake --preset program >/dev/null
cmake --build --preset program -j"$(nproc)"
