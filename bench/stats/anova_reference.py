#!/usr/bin/python3
"""The reference of bench_stat_anova: scipy's f_oneway and statsmodels'
anova_lm (type III, sum-coded factors) on the data that stat_anova.cpp builds
(Make() there; the generator and the rounding must match). Arguments: the
one-way count and levels, the two-way count and the levels of A and B. Prints
"OneWayANOVA seconds" and "TwoWayANOVA seconds", the best of five runs; the
two-way time includes the least-squares fit."""
import sys
import time

import pandas
from scipy import stats
from statsmodels.formula.api import ols
from statsmodels.stats.anova import anova_lm


def make(count, levels_a, levels_b):
    state = 12345

    def draw():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        return (state >> 8) % 10000

    a, b, y = [], [], []
    for i in range(count):
        ia, ib = i % levels_a, (i // levels_a) % levels_b
        if i >= levels_a * levels_b:
            ia = draw() % levels_a
            ib = draw() % (levels_b + ia) % levels_b
        a.append(ia + 1)
        b.append(ib + 1)
        y.append(round(10 + ia * 0.5 - ib * 0.25 + draw() / 1000.0, 2))
    return a, b, y


def best(run):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


n1, k1, n2, la, lb = (int(v) for v in sys.argv[1:6])
a, _, y = make(n1, k1, 1)
groups = {}
for level, value in zip(a, y):
    groups.setdefault(level, []).append(value)
print("OneWayANOVA", best(lambda: stats.f_oneway(*groups.values())))
a, b, y = make(n2, la, lb)
frame = pandas.DataFrame({"A": a, "B": b, "y": y})
print("TwoWayANOVA",
      best(lambda: anova_lm(ols("y ~ C(A, Sum) * C(B, Sum)", data=frame).fit(), typ=3)))
