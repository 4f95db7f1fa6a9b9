#!/usr/bin/python3
"""Writes the pixels each golden curve of the plot tests should lie on.

An independent oracle for the curve drawing: every curve is sampled densely
in double precision with numpy (the function graphs at 2,000,001 parameters,
the closed curves at 400,001, the data curve's polyline at 20,001 points a
segment) and each point is mapped to a screen pixel the way the plot canvas
maps world points:

    xscale = (right - left) / (xmax - xmin)
    yscale = (bottom - top) / (ymax - ymin)   (= xscale on square scaling)
    origin = (xmin - left / xscale, ymax + top / yscale)
             on square scaling: the window's centre at the rectangle's centre
    pixel  = (trunc((x - ox) * xscale + bias), trunc(-(y - oy) * yscale + bias))
    bias   = 0.409090909090900

Points outside the target rectangle are dropped. The table has, for each
curve,

    curve NAME XSCALE YSCALE ORIGIN_X ORIGIN_Y LEFT TOP RIGHT BOTTOM
    col X ROW ROW ...          the rows of the curve's pixels in column X

The rectangle is that of the graph view filling the test window (the host
frame 10,30 - 150,170). The test checks that the canvas has the same mapping
and that every pixel it draws lies within one pixel of a pixel listed here.

Made once with Debian's python3-numpy and committed:
    /usr/bin/python3 tools/gen_curve_pixels.py tests/data/plot/curve_pixels.txt
"""
import sys

import numpy as np

RECT = (10, 30, 150, 170)  # left, top, right, bottom
BIAS = 0.409090909090900


def mapping(window, square):
    left, top, right, bottom = RECT
    xmin, xmax, ymin, ymax = window
    xs = (right - left) / (xmax - xmin)
    if square:
        ys = xs
        cx, cy = (xmin + xmax) / 2, (ymin + ymax) / 2
        px, py = (left + right) / 2, (top + bottom) / 2
        return xs, ys, cx - px / xs, cy + py / ys
    ys = (bottom - top) / (ymax - ymin)
    return xs, ys, xmin - left / xs, ymax + top / ys


def pixels(x, y, m):
    xs, ys, ox, oy = m
    keep = np.isfinite(x) & np.isfinite(y)
    px = np.trunc((x[keep] - ox) * xs + BIAS).astype(np.int64)
    py = np.trunc(-(y[keep] - oy) * ys + BIAS).astype(np.int64)
    left, top, right, bottom = RECT
    inside = (px >= left) & (px <= right) & (py >= top) & (py <= bottom)
    cols = {}
    for a, b in set(zip(px[inside].tolist(), py[inside].tolist())):
        cols.setdefault(a, set()).add(b)
    return cols


def curves():
    ten = (-10.0, 10.0, -10.0, 10.0)
    small = (-1.5, 1.5, -1.5, 1.5)
    t = np.linspace(-10.0, 10.0, 2000001)
    with np.errstate(divide="ignore", invalid="ignore"):
        yield "sin", ten, False, t, np.sin(t)
        yield "recip", ten, False, t, 1.0 / t
        yield "sqrt", ten, False, t, np.sqrt(t)
    u = np.linspace(0.0, 2 * np.pi, 400001)
    yield "circle", small, True, np.cos(u), np.sin(u)
    r = np.sin(2 * u)
    yield "rose", small, True, r * np.cos(u), r * np.sin(u)
    f = np.linspace(0.0, 1.0, 20001)
    xs, ys = [], []
    for i in range(-10, 10):
        xs.append(i + f)
        ys.append(i * i + f * ((i + 1) ** 2 - i * i))
    yield "data", (-10.0, 10.0, -10.0, 110.0), False, np.concatenate(xs), np.concatenate(ys)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    lines = []
    for name, window, square, x, y in curves():
        m = mapping(window, square)
        lines.append("curve %s %.15g %.15g %.15g %.15g %d %d %d %d" % ((name,) + m + RECT))
        for col, rows in sorted(pixels(x, y, m).items()):
            lines.append("col %d %s" % (col, " ".join(str(r) for r in sorted(rows))))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
