#!/usr/bin/env python3
"""The reference of bench_stat_calc: the same calculations on the same data
in numpy (python3-numpy and python3-scipy from Debian), timed here.

Input: a file of lines "x y f" (9999 of them), as the benchmark writes it,
and the number of leading points that the calculations with work lists
(onevar, exp, medmed) run on.
Output: one line per calculation, "NAME SECONDS", the best of five runs.
  onevar  mean, std (ddof 0 and 1), quantile at 0.25, 0.5 and 0.75 of the
          data repeated by their frequencies, and the modes (numpy.unique)
  linear  numpy.polyfit(x, y, 1) and numpy.corrcoef
  exp     numpy.polyfit(x, log y, 1) and numpy.corrcoef
  medmed  sort by x, three groups, numpy.median of each group's x and y
"""
import sys
import time

import numpy as np


def onevar(x, y, f):
    d = np.repeat(x, f.astype(int))
    np.mean(d), np.std(d), np.std(d, ddof=1)
    np.quantile(d, [0.25, 0.5, 0.75])
    values, counts = np.unique(d, return_counts=True)
    values[counts == counts.max()]


def linear(x, y, f):
    np.polyfit(x, y, 1)
    np.corrcoef(x, y)


def exp(x, y, f):
    v = np.log(y)
    np.polyfit(x, v, 1)
    np.corrcoef(x, v)


def medmed(x, y, f):
    order = np.argsort(x, kind="heapsort")
    xs, ys = x[order], y[order]
    n = len(xs)
    k = n // 3 + (1 if n % 3 == 2 else 0)
    for part in (slice(0, k), slice(k, n - k), slice(n - k, n)):
        np.median(xs[part]), np.median(ys[part])


def main():
    data = np.loadtxt(sys.argv[1])
    x, y, f = data[:, 0], data[:, 1], data[:, 2]
    m = int(sys.argv[2])
    for name, work in (("onevar", onevar), ("linear", linear), ("exp", exp), ("medmed", medmed)):
        best = float("inf")
        for _ in range(5):
            start = time.perf_counter()
            if name != "linear":
                work(x[:m], y[:m], f[:m])
            else:
                work(x, y, f)
            best = min(best, time.perf_counter() - start)
        print(name, best)


if __name__ == "__main__":
    main()
