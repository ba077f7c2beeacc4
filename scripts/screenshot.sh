#!/usr/bin/env bash
# Screenshots for the README, taken from the real program under a virtual X server:
#   docs/windows.png        both windows as the program starts
#   docs/windows-drawn.png  both windows after pressing Start
#   docs/render-example.png a picture of the headless renderer
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build/bin/velmora}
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
