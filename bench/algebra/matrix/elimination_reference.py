#!/usr/bin/env python3
"""The reference of bench_elimination: sympy (python3-sympy from Debian) on the
same matrices for det, the inverse and the echelon form, and numpy's
linalg.eigvals (python3-numpy) for the numeric eigenvalues, timed here.

Input: a file of lines "NAME KIND ROWS" followed by ROWS lines of
space-separated entries (integers, or the symbol x).
Output: one line per case, "NAME SECONDS", the best of three runs.
"""
import sys
import time

import numpy as np
import sympy as sp


def best(fn):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    x = sp.Symbol("x")
    with open(sys.argv[1]) as f:
        lines = [line.split() for line in f if line.strip()]
    i = 0
    while i < len(lines):
        name, kind, rows = lines[i][0], lines[i][1], int(lines[i][2])
        body = lines[i + 1:i + 1 + rows]
        i += 1 + rows
        entries = [[x if e == "x" else sp.Integer(int(e)) for e in row] for row in body]
        m = sp.Matrix(entries)
        if kind == "det":
            seconds = best(lambda: sp.expand(m.det(method="bareiss")))
        elif kind == "inv":
            seconds = best(lambda: m.inv())
        elif kind == "ref":
            seconds = best(lambda: m.echelon_form())
        else:
            a = np.array([[float(e) for e in row] for row in body])
            seconds = best(lambda: np.linalg.eigvals(a))
        print(name, seconds)


if __name__ == "__main__":
    main()
