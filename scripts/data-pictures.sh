#!/usr/bin/env bash
# The README's surfaces from data, with the data they are drawn from:
#   docs/data/lab-grid.csv  a 60 x 40 grid of "measured" values, an x row and y column, a gap of missing ones
#   docs/data/crater.png    a 16-bit grey height map, 160 x 120
#   docs/data-surface.png   the grid drawn with axes, coloured by height
#   docs/height-map.png     the height map drawn as the surface of the solid that --mesh prints
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${VELMORA:-build-program/bin/velmora}
mkdir -p docs/data

python3 - <<'PY'
import math, struct, zlib
with open("docs/data/lab-grid.csv", "w") as out:
    out.write("# temperature (K) over the plate, x and y in mm\n")
    out.write("y\\x," + ",".join("%g" % (2.5 * i) for i in range(60)) + "\n")
    for j in range(40):
        row = []
        for i in range(60):
            x, y = 2.5 * i, 2.5 * j
            if 95 <= x <= 110 and 40 <= y <= 52:
                row.append("nan")  # the probe failed here
                continue
            t = 300 + 25 * math.exp(-((x - 50) ** 2 + (y - 45) ** 2) / 600) - 0.08 * x \
                + 3 * math.sin(x / 9) * math.cos(y / 13)
            row.append("%.2f" % t)
        out.write("%g," % (2.5 * j) + ",".join(row) + "\n")

width, height = 160, 120
rows = b""
for r in range(height):
    line = b"\0"
    for c in range(width):
        d = math.hypot(c - 80, r - 60) / 40
        h = 0.35 + 0.5 * math.exp(-((d - 1) ** 2) * 18) - 0.25 * math.exp(-d * d * 3) + 0.04 * math.sin(c / 5)
        line += struct.pack(">H", max(0, min(65535, int(h * 65535))))
    rows += line
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 16, 0, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
open("docs/data/crater.png", "wb").write(png)
PY

"$exe" --render docs/data-surface.png --data docs/data/lab-grid.csv --axes --palette inferno --far-first \
  --free-view --alfa 35 --beta 35 --dist 600 --rough 10 --size 640x480 --fit >/dev/null
"$exe" --render docs/height-map.png --data docs/data/crater.png --z-scale 40 --far-first --free-view \
  --alfa 20 --beta 40 --dist 900 --rough 15 --palette gray --ambient 20 --size 640x480 --fit >/dev/null
