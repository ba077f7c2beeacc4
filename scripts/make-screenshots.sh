#!/usr/bin/env bash
# The README's screenshots of the windows, as a user sees them: the real program on a virtual X server, with a
# light window manager (openbox) drawing the frames and captions.
#   docs/windows.png        both windows as the program starts
#   docs/windows-drawn.png  both windows after Enter in an edit of the panel, the status line telling the rows
# Needs what `scripts/install-deps.sh test` installs (xvfb, openbox, imagemagick, xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build-program/bin/velmora}
mkdir -p docs

xvfb-run -a -s '-screen 0 1000x600x24' bash -c '
  set -e
  openbox & wm=$!
  sleep 1
  "$0" & pid=$!
  # Until both windows stand, framed.
  for _ in $(seq 50); do
    [ "$(xdotool search --name "^(Control Panel|z=f\(x,y\) - Velmora)$" 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.2
  done
  sleep 1
  import -window root -crop 910x565+0+0 +repage docs/windows.png
  # Tab moves from Start to the first edit; Enter there draws.
  panel=$(xdotool search --name "^Control Panel$" | head -1)
  xdotool windowactivate --sync "$panel"
  xdotool key --window "$panel" Tab Return
  sleep 4
  import -window root -crop 910x565+0+0 +repage docs/windows-drawn.png
  kill $pid $wm
' "$exe"
