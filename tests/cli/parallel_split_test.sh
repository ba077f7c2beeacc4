#!/bin/sh
# An animation split over GNU parallel's jobs by --frame-range, one range a job as on several machines, then joined
# by --assemble: the same WebP, to the byte, as a single run writes.
#   parallel_split_test.sh VELMORA
set -eu
velmora=$1
command -v parallel > /dev/null || { echo "GNU parallel is not installed"; exit 77; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
options="--frames 12 --turn 360 --vary beta=20:50 --segm-x 12 --segm-y 12 --size 160x120"

# shellcheck disable=SC2086 # the options are words
"$velmora" --render "$folder/single.webp" $options --fps 12
# Four ranges of three frames, two jobs at a time, each drawn on one thread.
# shellcheck disable=SC2086
parallel --will-cite --jobs 2 --halt now,fail=1 \
  "$velmora" --render "$folder/f%04d.png" $options --jobs 1 --frame-range {} ::: 0:2 3:5 6:8 9:11
"$velmora" --assemble "$folder/joined.webp" "$folder"/f*.png --fps 12
cmp "$folder/single.webp" "$folder/joined.webp"
echo "the assembled WebP is the single run's"
