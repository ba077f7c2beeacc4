#!/usr/bin/env bash
# Screenshots for the README, taken from the real program under a virtual X server:
#   docs/windows.png        both windows as the program starts
#   docs/windows-drawn.png  both windows after pressing Start
#   docs/render-example.png a picture of the headless renderer
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build-program/bin/velmora}
mkdir -p docs

xvfb-run -a -s '-screen 0 1024x600x24' bash -c '
  set -e
  "$0" & pid=$!
  sleep 2
  import -window root -crop 920x560+0+0 docs/windows.png
  # Start sits at (276, 178) inside the panel, whose client area starts at (25, 49) without a frame.
  xdotool mousemove 318 237 click 1
  sleep 3
  import -window root -crop 920x560+0+0 docs/windows-drawn.png
  kill $pid
' "$exe"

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
