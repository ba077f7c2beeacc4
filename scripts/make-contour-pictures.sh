#!/usr/bin/env bash
# The README's picture of the contour lines, drawn by the headless renderer:
#   docs/contours.png  the same waves without contour lines, with them on the surface, and with them on the floor
#                      and the surface both, the levels marked on the colour bar
# Needs ImageMagick's montage (scripts/install-deps.sh test installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build-program/bin/velmora}
mkdir -p docs
parts="$(mktemp -d)"
trap 'rm -rf "$parts"' EXIT

waves=(--formula 'SIN(X)*COS(Y)' --bound-x1 -3 --bound-x2 3 --bound-y1 -3 --bound-y2 3 --alfa 30 --dist 12
       --segm-x 60 --segm-y 60 --palette viridis --far-first --size 300x300)

"$exe" --render "$parts/plain.png" "${waves[@]}" --beta 40 --x1 -5 --x2 5 --y1 -6 --y2 4
"$exe" --render "$parts/surface.png" "${waves[@]}" --beta 40 --x1 -5 --x2 5 --y1 -6 --y2 4 --contours 10
# Seen from low down, the floor's lines show under the valleys.
"$exe" --render "$parts/floor.png" "${waves[@]}" --beta 12 --axes --contours 10 --contours-on both --fit >/dev/null
montage -geometry +2+2 -tile 3x "$parts/plain.png" "$parts/surface.png" "$parts/floor.png" docs/contours.png
