#!/usr/bin/env bash
# The README's pictures of the picture options, drawn by the headless renderer:
#   docs/palette-viridis.png  waves coloured by height (viridis)
#   docs/palette-magma.png    the initial funnel coloured by height (magma), with a little ambient light
#   docs/palette-turbo.png    a saddle coloured by height (turbo)
#   docs/ambient.png          no ambient light, then 40 %: the cells in their own shadow are no longer black
#   docs/wide.png             a wide picture, 1200 x 400, its picture window fitted to the size
#   docs/aa.png               anti-aliasing 1, then 4 (the noise is per drawn pixel, so 4 softens it)
# Needs ImageMagick's montage for the pairs (scripts/install-deps.sh test installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build-program/bin/velmora}
mkdir -p docs
pairs="$(mktemp -d)"
trap 'rm -rf "$pairs"' EXIT

waves=(--formula 'SIN(X)*COS(Y)' --bound-x1 -3 --bound-x2 3 --bound-y1 -3 --bound-y2 3 --x1 -5 --x2 5 --y1 -6
       --alfa 30 --beta 40 --dist 12)

"$exe" --render docs/palette-viridis.png "${waves[@]}" --segm-x 60 --segm-y 60 --palette viridis
"$exe" --render docs/palette-magma.png --segm-x 60 --segm-y 60 --palette magma --ambient 15
"$exe" --render docs/palette-turbo.png --formula 'X^2/2-Y^2/2' --alfa 35 --beta 35 --segm-x 60 --segm-y 60 \
  --palette turbo

# The light from below the surface's far side leaves many cells in their own shadow.
"$exe" --render "$pairs/dark.png" "${waves[@]}" --segm-x 40 --segm-y 40 --beta-light 10 --alfa-light 200
"$exe" --render "$pairs/lit.png" "${waves[@]}" --segm-x 40 --segm-y 40 --beta-light 10 --alfa-light 200 \
  --ambient 40
montage -geometry +2+2 -tile 2x "$pairs/dark.png" "$pairs/lit.png" docs/ambient.png

# The y2 of the picture window is left out: the size gives it, as the windows do for their client area.
"$exe" --render docs/wide.png --size 1200x400 --formula '1.5*SIN(X)*COS(Y/2)' --bound-x1 -9 --bound-x2 9 \
  --bound-y1 -3 --bound-y2 3 --x1 -11 --x2 11 --y1 -3.6 --alfa 80 --beta 30 --dist 40 --segm-x 120 \
  --segm-y 40 --palette plasma --ambient 10

"$exe" --render "$pairs/aa1.png" --size 300x300 --segm-x 40 --segm-y 40 --rough 40 --palette cividis
"$exe" --render "$pairs/aa4.png" --size 300x300 --segm-x 40 --segm-y 40 --rough 40 --palette cividis --aa 4
montage -geometry +2+2 -tile 2x "$pairs/aa1.png" "$pairs/aa4.png" docs/aa.png

# A vector figure, as poppler shows it at its own size.
"$exe" --render "$pairs/figure.pdf" --formula "SIN(X)*COS(Y)" --bound-x1 -3 --bound-x2 3 --bound-y1 -3 \
  --bound-y2 3 --segm-x 60 --segm-y 60 --free-view --alfa 125 --beta 35 --dist 12 --axes --palette viridis \
  --ambient 20 --title "Vlna ψ = sin x · cos y" --xlabel "x [m]" --ylabel "y [m]" --zlabel "ψ [mm]" \
  --cblabel "ψ [mm]" --background white --size 640x480 --fit > /dev/null
pdftoppm -r 72 -png -singlefile "$pairs/figure.pdf" docs/figure-pdf
