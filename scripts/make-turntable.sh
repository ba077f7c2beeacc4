#!/usr/bin/env bash
# Draws the turntable at the top of the README: the surface turned once round in 36 frames, as a looping WebP.
#   scripts/make-turntable.sh [VELMORA]     (default: build/bin/velmora, else velmora on the PATH)
set -euo pipefail
cd "$(dirname "$0")/.."
velmora=${1:-build/bin/velmora}
[ -x "$velmora" ] || velmora=velmora
"$velmora" --render docs/turntable.webp --formula 'SIN(X)*COS(Y)' --bound-x1 -3 --bound-x2 3 \
  --bound-y1 -3 --bound-y2 3 --x1 -5 --x2 5 --y1 -6 --beta 35 --dist 12 --segm-x 40 --segm-y 40 --rough 30 \
  --frames 36 --turn 360 --fps 12 --quality 40
echo "docs/turntable.webp: $(stat -c %s docs/turntable.webp) bytes"
