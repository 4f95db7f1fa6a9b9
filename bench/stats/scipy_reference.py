#!/usr/bin/python3
"""The reference of bench_stat_dist: scipy's vectorised evaluation of the same
9999 arguments per function. Prints one line per function: its name and the
best of five timings of the whole vector, in seconds. The arguments must match
Arguments() in stat_dist.cpp.

With the arguments "fits FILE" it is the reference of bench_stat_fits
instead: FILE holds lines "xq yq xs ys xl yl" (the quartic, sinusoidal and
logistic data sets), and the fits numpy.polyfit(x, y, 4) and
scipy.optimize.curve_fit for the two models are timed the same way.

With the arguments "calls NAME=FUNCTION,ARG,..." it is the reference of
bench_stat_cd_large: each case is one scalar call, its arguments in the
order of our function (FCD upper, df1, df2 from a lower bound of 0; InvFCD
area, df1, df2; BinomialCD upper, n, p; HypergeoCD upper, n, M, N), and the
line printed holds the best time of one call, in seconds."""
import sys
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
if len(sys.argv) > 2 and sys.argv[1] == "fits":
    from scipy.optimize import curve_fit

    d = np.loadtxt(sys.argv[2])
    xq, yq, xs, ys, xl, yl = (d[:, k] for k in range(6))
    cases = {
        "QuartReg": (lambda: np.polyfit(xq, yq, 4)),
        "SinReg": (lambda: curve_fit(lambda x, a, b, c, e: a * np.sin(b * x + c) + e, xs, ys,
                                     p0=[1.5, 1.25, 0, 4])),
        "Logistic": (lambda: curve_fit(lambda x, a, b, c: c / (1 + a * np.exp(-b * x)), xl, yl,
                                       p0=[5, 0.5, 8])),
    }
if len(sys.argv) > 1 and sys.argv[1] == "calls":
    scalar = {
        "FCD": lambda upper, d1, d2: stats.f.cdf(upper, d1, d2),
        "InvFCD": lambda area, d1, d2: stats.f.isf(area, d1, d2),
        "BinomialCD": lambda upper, n, p: stats.binom.cdf(upper, n, p),
        # scipy's order: population, successes in it, sample size.
        "HypergeoCD": lambda upper, n, m, total: stats.hypergeom.cdf(upper, total, m, n),
    }
    cases = {}
    for entry in sys.argv[2:]:
        name, call = entry.split("=", 1)
        function, *args = call.split(",")
        cases[name] = (lambda f=scalar[function], a=[float(v) for v in args]: f(*a))
    for name, run in cases.items():
        count = 1
        while True:  # enough calls for a measurable loop
            start = time.perf_counter()
            for _ in range(count):
                run()
            if time.perf_counter() - start > 0.02 or count >= 1 << 16:
                break
            count *= 4
        best = float("inf")
        for _ in range(5):
            start = time.perf_counter()
            for _ in range(count):
                run()
            best = min(best, (time.perf_counter() - start) / count)
        print(name, best)
    sys.exit(0)
for name, run in cases.items():
    best = float("inf")
    for _ in range(5):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    print(name, best)
