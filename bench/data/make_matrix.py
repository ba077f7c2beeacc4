#!/usr/bin/env python3
"""Writes a SIDE x SIDE matrix of heights with its x row and y column, the same bytes on every machine: a bump
with a little seeded noise, every number in the shortest form that reads back to the same double.

    make_matrix.py OUT.csv [SIDE]    (SIDE 1000 by default)
"""
import math
import random
import sys


def main():
    path = sys.argv[1]
    side = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    noise = random.Random(1)
    along = [-2 + 4.0 * i / (side - 1) for i in range(side)]
    with open(path, "w", newline="\n") as out:
        out.write("," + ",".join(repr(x) for x in along) + "\n")
        for y in along:
            row = [repr(-4 * math.exp(-x * x - y * y) + noise.uniform(-0.01, 0.01)) for x in along]
            out.write(repr(y) + "," + ",".join(row) + "\n")


if __name__ == "__main__":
    main()
