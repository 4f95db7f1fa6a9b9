#!/usr/bin/env python3
"""Writes tests/data/apps/geometry/conic_measure_cases.txt, the areas and
perimeters of ellipse frames, sheared ones among them, computed with numpy
(the true semi-axes are the singular values of the frame's linear part) and
scipy's complete elliptic integral of the second kind, printed to 15
significant digits.

Run from the repository root with the system Python that has numpy and scipy
(python3-scipy): /usr/bin/python3 tools/gen_geo_conic_measure_cases.py
The table is committed, so the build never runs this.

Each line is: ox oy a1x a1y a2x a2y -> area perimeter
(O the centre, A1 and A2 the images of (1, 0) and (0, 1)).

It also writes tests/data/apps/geometry/line_curve_brentq.txt for the
benchmark of a point held on a line and a function graph: the graph
y = x^5 - 3 x^3 + x crossed by the line y = k, each line
"k lo hi -> root function_calls" with scipy.optimize.brentq's root in the
bracket [lo, hi] (xtol 1e-12) and the number of evaluations it made.
"""

import os

import numpy as np
from scipy.optimize import brentq
from scipy.special import ellipe

FRAMES = [
    ((0, 0), (1, 0), (0, 1)),
    ((1, 2), (4, 2), (1, 4)),
    ((0, 0), (10, 0), (0, 0.5)),
    ((0, 0), (2, 0), (1, 1)),
    ((-1, 3), (2, 4), (0, 5)),
    ((0, 0), (3, 1), (2.5, 1)),
]


def measures(o, a1, a2):
    o, a1, a2 = (np.array(v, dtype=float) for v in (o, a1, a2))
    m = np.column_stack((a1 - o, a2 - o))
    area = np.pi * abs(np.linalg.det(m))
    a, b = np.linalg.svd(m, compute_uv=False)
    perimeter = 4 * a * ellipe(1 - (b / a) ** 2)
    return area, perimeter


def main():
    lines = ["# Made by tools/gen_geo_conic_measure_cases.py (numpy, scipy.special.ellipe)."]
    for o, a1, a2 in FRAMES:
        area, perimeter = measures(o, a1, a2)
        ins = " ".join(f"{v:g}" for p in (o, a1, a2) for v in p)
        lines.append(f"{ins} -> {area:.15g} {perimeter:.15g}")
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "tests", "data", "apps", "geometry")
    with open(os.path.join(folder, "conic_measure_cases.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    crossings = ["# Made by tools/gen_geo_conic_measure_cases.py (scipy.optimize.brentq)."]
    for k in (0.5, 1.0, 2.0):
        lo, hi = 1.5, 2.5
        root, result = brentq(lambda x: x ** 5 - 3 * x ** 3 + x - k, lo, hi, xtol=1e-12,
                              full_output=True)
        crossings.append(f"{k:g} {lo:g} {hi:g} -> {root:.15g} {result.function_calls}")
    with open(os.path.join(folder, "line_curve_brentq.txt"), "w") as out:
        out.write("\n".join(crossings) + "\n")


if __name__ == "__main__":
    main()
