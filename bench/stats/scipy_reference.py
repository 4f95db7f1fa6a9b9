#!/usr/bin/python3
"""The reference of bench_stat_dist: scipy's vectorised evaluation of the same
9999 arguments per function. Prints one line per function: its name and the
best of five timings of the whole vector, in seconds. The arguments must match
Arguments() in stat_dist.cpp."""
import time

import numpy as np
from scipy import stats

N = 9999
DF = 10
i = np.arange(N)
areas = 10.0 ** (-90 + 90 * i / (N - 1)) * 0.5  # 1E-90 / 2 up to 0.5
cases = {
    "NormCD": (lambda: stats.norm.sf(20.1 * i / (N - 1))),
    "InvNormCD": (lambda: stats.norm.isf(areas)),
    "TCD": (lambda: stats.t.sf(10.0 ** (-3 + 12 * i / (N - 1)), DF)),
    "InvTCD": (lambda: stats.t.isf(areas, DF)),
    "ChiCD": (lambda: stats.chi2.sf(430 * i / (N - 1), DF)),
    "InvChiCD": (lambda: stats.chi2.isf(areas, DF)),
}
for name, run in cases.items():
    best = float("inf")
    for _ in range(5):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    print(name, best)
