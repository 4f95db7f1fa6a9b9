#!/usr/bin/python3
"""Cases for the calculation wizard's runs, computed with scipy.

Each line: command number | form (L list, V variable) | condition index
(0 not equal, 1 less, 2 greater) | typed fields caption=text;... |
list1 values | expected outputs caption=value;... (ten significant digits).
Captions are written in ASCII here (mu0, sigma, xbar, sx); the test maps
them to the handheld's characters.

Run: /usr/bin/python3 tools/gen_stat_wizard_cases.py > tests/data/statistics/wizard_cases.txt
"""
import numpy as np
from scipy import stats

data = np.arange(1, 9, dtype=float)


def fmt(x):
    return "%.10g" % x


def line(cmd, form, cond, fields, lst, outs):
    f = ";".join("%s=%s" % kv for kv in fields)
    o = ";".join("%s=%s" % (k, fmt(v)) for k, v in outs)
    return "|".join([str(cmd), form, str(cond), f, ",".join(fmt(v) for v in lst), o])


rows = []
# One-Sample ZTest, list form: mu0 0, sigma 1 over 1..8, two-sided.
z = (data.mean() - 0) / (1 / np.sqrt(len(data)))
rows.append(line(0, "L", 0, [("mu0", "0"), ("sigma", "1")], data,
                 [("z", z), ("prob", 2 * stats.norm.sf(abs(z))), ("xbar", data.mean()),
                  ("sx", data.std(ddof=1)), ("n", len(data))]))
# One-Sample ZTest, variable form: mu > 4 with sigma 2, xbar 4.5, n 8.
z = (4.5 - 4) / (2 / np.sqrt(8))
rows.append(line(0, "V", 2, [("mu0", "4"), ("sigma", "2"), ("xbar", "4.5"), ("n", "8")], [],
                 [("z", z), ("prob", stats.norm.sf(z))]))
# One-Sample TTest, list form: mu < 5 over 1..8.
t = stats.ttest_1samp(data, 5, alternative="less")
rows.append(line(4, "L", 1, [("mu0", "5")], data, [("t", t.statistic), ("prob", t.pvalue)]))
# One-Sample ZInt, variable form: C-Level 0.95, sigma 2, xbar 4.5, n 8.
lo, hi = stats.norm.interval(0.95, loc=4.5, scale=2 / np.sqrt(8))
rows.append(line(11, "V", 0, [("C-Level", "0.95"), ("sigma", "2"), ("xbar", "4.5"), ("n", "8")], [],
                 [("Lower", lo), ("Upper", hi)]))
# Normal CD from -1 to 1.
rows.append(line(18, "L", 0, [("Lower", "-1"), ("Upper", "1")], [],
                 [("prob", stats.norm.cdf(1) - stats.norm.cdf(-1))]))
# Binomial CD from 2 to 5 of 10 trials with 0.3.
rows.append(line(27, "L", 0, [("Lower", "2"), ("Upper", "5"), ("Numtrial", "10"), ("pos", "0.3")], [],
                 [("prob", stats.binom.cdf(5, 10, 0.3) - stats.binom.cdf(1, 10, 0.3))]))
print("\n".join(rows))
