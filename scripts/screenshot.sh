#!/usr/bin/env bash
# Pictures for the README: the windows (scripts/make-screenshots.sh) and what the headless renderer draws:
#   docs/render-example.png a picture of the headless renderer
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build-program/bin/velmora}
mkdir -p docs

# The windows, framed by a window manager.
VELMORA="$exe" scripts/make-screenshots.sh

"$exe" --render docs/render-example.png --formula 'SIN(X)*COS(Y)' --bound-x1 -3 --bound-x2 3 --bound-y1 -3 \
  --bound-y2 3 --x1 -5 --x2 5 --y1 -6 --alfa 30 --beta 40 --dist 12 --segm-x 40 --segm-y 40 --rough 30 --disp

# The drawing options: a turntable in eight steps (free view, far cells first), and Alfa 200 without and with
# far cells first.
frames="$(mktemp -d)"
trap 'rm -rf "$frames"' EXIT
for alfa in 0 45 90 135 180 225 270 315; do
  "$exe" --render "$frames/turn$(printf %03d "$alfa").png" --formula 'SIN(X)*COS(Y)' --bound-x1 -3 --bound-x2 3 \
    --bound-y1 -3 --bound-y2 3 --x1 -5 --x2 5 --y1 -6 --alfa "$alfa" --beta 35 --dist 12 --segm-x 40 --segm-y 40 \
    --free-view --far-first
done
montage -geometry 200x200+2+2 -tile 8x "$frames"/turn*.png docs/turntable.png
"$exe" --render "$frames/plain.png" --alfa 200 --free-view
"$exe" --render "$frames/far.png" --alfa 200 --free-view --far-first
montage -geometry 250x250+2+2 -tile 2x "$frames/plain.png" "$frames/far.png" docs/far-first.png
