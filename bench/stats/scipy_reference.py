#!/usr/bin/python3
"""The reference of bench_stat_dist: scipy's vectorised evaluation of the same
9999 arguments per function. Prints one line per function: its name and the
best of five timings of the whole vector, in seconds. The arguments must match
Arguments() in stat_dist.cpp.

With the arguments "fits FILE" it is the reference of bench_stat_fits
instead: FILE holds lines "NAME x y", one data set per regression, and each
fit is timed the same way: numpy.polyfit of degree 1 to 4, numpy.polyfit of
degree 1 on the transformed data of the logarithmic, exponential,
ab-exponential and power regressions, and scipy.optimize.curve_fit from a
good start for SinReg and Logistic. Each line printed also holds the fit's
answer as the benchmark's result values: the coefficients from the highest
power down; a and b of y = a + b ln x, a e^(b x), a b^x and a x^b; a, b, c
and d of a sin(b x + c) + d with a >= 0 and c in (-pi, pi]; a, b and c of
c / (1 + a e^(-b x)).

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
    import math

    from scipy.optimize import curve_fit

    sets = {}
    with open(sys.argv[2]) as f:
        for line in f:
            name, x, y = line.split()
            sets.setdefault(name, ([], []))
            sets[name][0].append(float(x))
            sets[name][1].append(float(y))
    data = {name: (np.array(x), np.array(y)) for name, (x, y) in sets.items()}

    def line(name, fx, fy, back):
        x, y = data[name]
        return lambda: back(*np.polyfit(fx(x), fy(y), 1))

    def sin_fit():
        x, y = data["SinReg"]
        p, _ = curve_fit(lambda x, a, b, c, e: a * np.sin(b * x + c) + e, x, y, p0=[1.5, 1.25, 0, 4])
        a, b, c, e = p
        if a < 0:
            a, c = -a, c + math.pi
        return [a, b, math.atan2(math.sin(c), math.cos(c)), e]

    def logistic_fit():
        x, y = data["Logistic"]
        p, _ = curve_fit(lambda x, a, b, c: c / (1 + a * np.exp(-b * x)), x, y, p0=[5, 0.5, 8])
        return list(p)

    cases = {
        "LinearReg": (lambda: np.polyfit(*data["LinearReg"], 1)),
        "QuadReg": (lambda: np.polyfit(*data["QuadReg"], 2)),
        "CubicReg": (lambda: np.polyfit(*data["CubicReg"], 3)),
        "QuartReg": (lambda: np.polyfit(*data["QuartReg"], 4)),
        "LogReg": line("LogReg", np.log, lambda y: y, lambda b, a: [a, b]),
        "ExpReg": line("ExpReg", lambda x: x, np.log, lambda b, a: [math.exp(a), b]),
        "abExpReg": line("abExpReg", lambda x: x, np.log, lambda b, a: [math.exp(a), math.exp(b)]),
        "PowerReg": line("PowerReg", np.log, np.log, lambda b, a: [math.exp(a), b]),
        "SinReg": sin_fit,
        "Logistic": logistic_fit,
    }
    cases = {name: run for name, run in cases.items() if name in data}
    for name, run in cases.items():
        best = float("inf")
        for _ in range(5):
            start = time.perf_counter()
            answer = run()
            best = min(best, time.perf_counter() - start)
        print(name, best, " ".join(repr(float(v)) for v in answer))
    sys.exit(0)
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
