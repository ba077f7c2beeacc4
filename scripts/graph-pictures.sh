#!/bin/sh
# Draws docs/graph-style.png: six surfaces as the panel draws them beside the same surfaces in the graph style.
# Usage: scripts/graph-pictures.sh [path to velmora]; needs ImageMagick's montage.
set -eu
velmora=${1:-build/bin/velmora}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
draw() {
    formula=$1 limit=$2 segments=$3
    n=$((n + 1))
    set -- --formula "$formula" --bound-x1 "-$limit" --bound-x2 "$limit" --bound-y1 "-$limit" --bound-y2 "$limit" \
        --segm-x "$segments" --segm-y "$segments" --size 220x220
    "$velmora" --render "$work/$n-a.png" "$@" --skip-undefined 2>/dev/null
    "$velmora" --render "$work/$n-b.png" "$@" --graph 2>/dev/null
}
draw 'x^2+y^2' 2 40
draw 'x^2-y^2' 2 40
draw 'sin(sqrt(x^2+y^2))/sqrt(x^2+y^2)' 8 80
draw 'exp(-(x^2+y^2))' 2 40
draw 'x^2*1000000' 2 40
draw 'sqrt(1-x^2-y^2)' 1.5 60
montage "$work"/[1-6]-[ab].png -tile 4x3 -geometry +2+2 docs/graph-style.png
