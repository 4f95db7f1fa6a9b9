#!/usr/bin/env python3
"""Cases for the plot library's small dense solver: random well-conditioned
systems A.X = B of 1 to 4 unknowns and their solutions.

How the expected values are made, independently of the C++ code: numpy's
linalg.solve (LAPACK, binary floating point) on the same entries. Entries are
integers or short decimals, so the decimal text is exact; only systems with a
condition number below 50 are kept, so binary rounding stays far below the
12 significant digits the test asks for. Systems whose first column starts
with a small entry are included on purpose, so rows get exchanged.

Lines (solution values with 15 significant digits):
    solve N a00 a01 ... a(N-1)(N-1) b0 ... b(N-1) x0 ... x(N-1)

Usage: gen_geo_solver_cases.py OUTPUT. Run once with Debian's python3-numpy
(numpy 1.24); the table is committed and the build does not need numpy.
"""
import random
import sys

import numpy as np


def entry(rng):
    if rng.random() < 0.5:
        return str(rng.randint(-9, 9))
    return "%.2f" % rng.uniform(-10, 10)


def main():
    rng = random.Random(8105)
    lines = []
    for n in (1, 2, 3, 4):
        made = 0
        while made < 8:
            a = [[entry(rng) for _ in range(n)] for _ in range(n)]
            if made % 2 == 1 and n > 1:
                a[0][0] = "0.01"  # forces a row exchange
            b = [entry(rng) for _ in range(n)]
            am = np.array([[float(v) for v in row] for row in a])
            if abs(np.linalg.det(am)) < 1e-3 or np.linalg.cond(am) > 50:
                continue
            x = np.linalg.solve(am, np.array([float(v) for v in b]))
            words = ["solve", str(n)] + [v for row in a for v in row] + b
            words += ["%.14e" % v for v in x]
            lines.append(" ".join(words))
            made += 1
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
