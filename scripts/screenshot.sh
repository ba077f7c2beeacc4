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

# A formula in the relaxed syntax.
"$exe" --render docs/relaxed-sinc.png --syntax relaxed --formula 'r = hypot(x, y) + 1e-9; sin(3*r) / r' \
  --bound-x1 -4 --bound-x2 4 --bound-y1 -4 --bound-y2 4 --segm-x 60 --segm-y 60 --fit --palette viridis \
  --free-view --far-first --beta 35 --alfa 30 --dist 40 >/dev/null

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
