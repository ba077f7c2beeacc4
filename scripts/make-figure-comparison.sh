#!/usr/bin/env bash
# The README's comparison of vector figures: one surface from one eye, written as a PDF by velmora, by gnuplot
# (pdfcairo, pm3d depthorder) and by matplotlib (plot_surface), each rasterised by poppler at its own size:
#   docs/figure-compare-velmora.png, docs/figure-compare-gnuplot.png, docs/figure-compare-matplotlib.png
# The surface is a sharp peak two cells in front of a lower ridge, on a coarse grid: each of the peak's cells
# has one corner at the top and three near the ground, so its centre lies far below the parts of it that hide
# the ridge. A painter that sorts whole cells by the depth of their centres draws ridge cells after the peak's
# and over its middle.
# Needs gnuplot (gnuplot-nox), matplotlib for the system's python3 (python3-matplotlib) and pdftoppm
# (poppler-utils); none of them is needed to build or test velmora.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build-program/bin/velmora}
python=${PYTHON:-/usr/bin/python3}
mkdir -p docs
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One surface, one eye and one size for all three. The peers draw in parallel projection, so velmora's eye
# stands far off (dist 1000 for a surface 6 wide), where its central projection differs from a parallel one by
# less than a pixel; all three keep x, y and z to one scale.
width=300 height=240
bound=3 cells=12           # cells half a unit wide: the peak at (0, -1) lies on a grid point
alfa=280 beta=45
velmora_formula='5*EXP(0-20*(X^2+(Y+1)^2))+3*EXP(0-2*Y^2)'
gnuplot_formula='5*exp(-20*(x**2+(y+1)**2))+3*exp(-2*y**2)'
numpy_formula='5*np.exp(-20*(x**2+(y+1)**2))+3*np.exp(-2*y**2)'
points=$((cells + 1))

"$exe" --render "$work/velmora.pdf" --formula "$velmora_formula" --bound-x1 -$bound --bound-x2 $bound \
  --bound-y1 -$bound --bound-y2 $bound --segm-x $cells --segm-y $cells --free-view --alfa $alfa --beta $beta \
  --dist 1000 --alfa-light $alfa --beta-light 50 --ambient 25 --palette viridis --background white \
  --size ${width}x${height} --fit > /dev/null

# gnuplot's view: the first angle from the zenith, the second turns the surface, which looks from -y at 0.
gnuplot <<GNUPLOT
set terminal pdfcairo size $(awk "BEGIN { print $width / 72 }")in,$(awk "BEGIN { print $height / 72 }")in
set output '$work/gnuplot.pdf'
f(x, y) = $gnuplot_formula
set samples $points, $points
set isosamples $points, $points
set xrange [-$bound:$bound]
set yrange [-$bound:$bound]
set margins 0, 0, 0, 0
set origin 0, 0.2
set view equal xyz
set view $((90 - beta)), $(((alfa + 90) % 360)), 1.8
set xyplane at 0
unset border
unset tics
unset colorbox
unset key
set pm3d depthorder lighting primary 0.6 specular 0.2
set palette defined (0 '#440154', 0.25 '#3b528b', 0.5 '#21918c', 0.75 '#5ec962', 1 '#fde725')
splot f(x, y) with pm3d
GNUPLOT

"$python" - <<PYTHON
import matplotlib
matplotlib.use("pdf")
import matplotlib.pyplot as plt
import numpy as np
from matplotlib import cm
from matplotlib.colors import LightSource

x, y = np.meshgrid(np.linspace(-$bound, $bound, $points), np.linspace(-$bound, $bound, $points))
z = $numpy_formula
figure = plt.figure(figsize=($width / 72, $height / 72), dpi=72)
axes = figure.add_axes([0, 0.1, 1, 1], projection="3d", proj_type="ortho")
axes.view_init(elev=$beta, azim=$alfa)
axes.set_box_aspect((np.ptp(x), np.ptp(y), np.ptp(z)), zoom=1.45)
colours = LightSource(azdeg=$alfa + 90, altdeg=50).shade(z, cmap=cm.viridis, vert_exag=1, blend_mode="soft")
axes.plot_surface(x, y, z, facecolors=colours, rstride=1, cstride=1, linewidth=0, antialiased=True, shade=False)
axes.set_axis_off()
figure.savefig("$work/matplotlib.pdf")
PYTHON

for peer in velmora gnuplot matplotlib; do
  pdftoppm -r 72 -png -singlefile "$work/$peer.pdf" "docs/figure-compare-$peer"
done
