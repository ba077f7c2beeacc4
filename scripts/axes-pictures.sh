#!/usr/bin/env bash
# The README's pictures of --axes, from the headless renderer:
#   docs/axes-views.png    one surface from three views, without (top) and with --axes (bottom), in the same window
#   docs/axes-palette.png  the same surface with a colour map, its colour bar and the formula as the title
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build-program/bin/velmora}
mkdir -p docs
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

surface=(--formula '2*SIN(X)*COS(Y)' --bound-x1 -3 --bound-x2 3 --bound-y1 -3 --bound-y2 3
         --segm-x 40 --segm-y 40 --rough 10 --dist 12 --free-view --far-first)
views=("30 35" "135 25" "250 40")
plain=() axes=()
for view in "${views[@]}"; do
  read -r alfa beta <<<"$view"
  # The window that --fit finds with the axes on, so both pictures show the surface at the same place and size.
  window=$("$exe" --render "$work/axes-$alfa.png" "${surface[@]}" --alfa "$alfa" --beta "$beta" --axes --fit)
  # shellcheck disable=SC2086 # the window's four options, split as printed
  "$exe" --render "$work/plain-$alfa.png" "${surface[@]}" --alfa "$alfa" --beta "$beta" $window
  plain+=("$work/plain-$alfa.png")
  axes+=("$work/axes-$alfa.png")
done
montage -geometry 300x300+2+2 -tile 3x "${plain[@]}" "${axes[@]}" docs/axes-views.png

"$exe" --render docs/axes-palette.png "${surface[@]}" --alfa 30 --beta 35 --palette viridis --axes --fit >/dev/null
