#!/usr/bin/env python3
"""Makes the program's icons: the initial panel's surface drawn by velmora itself at 48, 64, 128 and 256 pixels
(its background made transparent), and a scalable SVG of the same surface, flat-shaded cells in the program's two
colours and its light, painted far cells first.

    scripts/make-icons.py VELMORA data/icons
"""
import math
import pathlib
import subprocess
import sys
import tempfile

FRONT, REAR = (143, 235, 255), (255, 188, 112)
BACKGROUND = "#FFFFE6"  # the picture's clear colour, made transparent


def f(x, y):
    return -4 * math.exp(-x * x - y * y)


def sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def unit(a):
    n = math.sqrt(dot(a, a))
    return tuple(p / n for p in a)


def svg_icon(segments=22, size=256):
    alfa, beta, dist = math.radians(20), math.radians(30), 7.0
    eye = (dist * math.cos(beta) * math.cos(alfa), dist * math.cos(beta) * math.sin(alfa), dist * math.sin(beta))
    normal = unit(eye)
    axis_u = unit(cross((0, 0, 1), normal))
    axis_v = cross(normal, axis_u)
    light = (math.cos(math.radians(30)) * math.cos(math.radians(60)),
             math.cos(math.radians(30)) * math.sin(math.radians(60)), math.sin(math.radians(30)))

    def project(p):
        d = sub(p, eye)
        t = -dot(eye, normal) / dot(d, normal)
        q = tuple(e + t * c for e, c in zip(eye, d))
        return dot(q, axis_u), dot(q, axis_v)

    step = 4.0 / segments
    cells = []
    for j in range(segments):
        for i in range(segments):
            x, y = -2 + i * step, -2 + j * step
            corners = [(x, y), (x + step, y), (x + step, y + step), (x, y + step)]
            points = [(cx, cy, f(cx, cy)) for cx, cy in corners]
            n = cross(sub(points[1], points[2]), sub(points[1], points[0]))
            front = dot(sub(points[1], eye), n) < 0  # the side towards the eye
            cos_light = dot(n, light) / math.sqrt(dot(n, n))
            lit = cos_light > 0 if front else cos_light < 0
            base = FRONT if front else REAR
            colour = tuple(int(abs(cos_light) * c) for c in base) if lit else (0, 0, 0)
            centre = (x + step / 2, y + step / 2, 0)
            cells.append((math.dist(centre, eye), [project(p) for p in points], colour))
    cells.sort(key=lambda cell: -cell[0])
    us = [u for _, ps, _ in cells for u, _ in ps]
    vs = [v for _, ps, _ in cells for _, v in ps]
    side = max(max(us) - min(us), max(vs) - min(vs)) * 1.04
    cu, cv = (max(us) + min(us)) / 2, (max(vs) + min(vs)) / 2

    def pixel(u, v):
        return (u - cu) / side * size + size / 2, (cv - v) / side * size + size / 2

    paths = []
    for _, points, (r, g, b) in cells:
        d = " ".join(f"{x:.2f},{y:.2f}" for x, y in (pixel(u, v) for u, v in points))
        paths.append(f'<polygon points="{d}" fill="#{r:02x}{g:02x}{b:02x}" stroke="#{r:02x}{g:02x}{b:02x}" '
                     'stroke-width="0.4" stroke-linejoin="round"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">\n<title>Velmora</title>\n' + "\n".join(paths) + "\n</svg>\n")


def png_icons(velmora, out):
    with tempfile.TemporaryDirectory() as folder:
        big = pathlib.Path(folder) / "big.png"
        subprocess.run([velmora, "--render", str(big), "--x1", "-3.3", "--x2", "2.5", "--y1", "-3.95", "--y2",
                        "1.85", "--segm-x", "40", "--segm-y", "40"], check=True)
        trimmed = pathlib.Path(folder) / "trimmed.png"
        subprocess.run(["convert", str(big), "-transparent", BACKGROUND, "-trim", "+repage", "PNG32:" + str(trimmed)],
                       check=True)
        width, height = map(int, subprocess.run(["identify", "-format", "%w %h", str(trimmed)], check=True,
                                                capture_output=True, text=True).stdout.split())
        side = max(width, height)
        for size in (48, 64, 128, 256):
            target = out / f"{size}x{size}" / "velmora.png"
            target.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run(["convert", str(trimmed), "-background", "none", "-gravity", "center", "-extent",
                            f"{side}x{side}", "-resize", f"{size}x{size}", "-strip", "PNG32:" + str(target)],
                           check=True)


def main():
    velmora, out = sys.argv[1], pathlib.Path(sys.argv[2])
    png_icons(velmora, out)
    (out / "scalable").mkdir(parents=True, exist_ok=True)
    (out / "scalable" / "velmora.svg").write_text(svg_icon())


if __name__ == "__main__":
    main()
