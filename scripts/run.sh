#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmora. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "$#" -eq 0 ]; then
  echo "No display here: the windows need one. To run Velmora under a virtual X server instead:" >&2
  echo "  xvfb-run -s '-screen 0 1280x800x24' build-program/bin/velmora" >&2
  echo "or use the headless modes:  build-program/bin/velmora --help" >&2
  exit 1
fi
exec build-program/bin/velmora "$@"
