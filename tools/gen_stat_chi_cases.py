#!/usr/bin/python3
"""Writes tests/data/stats/stat_chi_cases.txt: tables and lists with the
reference chi-square figures.

Run once with Debian's python3-scipy (1.10.1) and commit the output:
    /usr/bin/python3 tools/gen_stat_chi_cases.py > tests/data/stats/stat_chi_cases.txt

Lines:
    chitest ROWS = chi2 p df E11 E12 ... ; relative ; absolute
        ROWS: the table's rows joined by "/", each row's counts by ",".
        From scipy.stats.chi2_contingency(correction=False): the default
        Yates correction is not what the engine computes. The expected
        counts follow in row order.
    chigof OBS EXP df = chi2 p c1 c2 ... ; relative ; absolute
        From scipy.stats.chisquare(f_obs, f_exp, ddof=k-1-df) and the
        contributions (O - E)^2 / E. Where the expected counts do not add up
        to the observed total (scipy refuses those) the p value comes from
        chi2.sf and the sum in Python's fractions.
p values are absolute to 1E-9, the rest relative to 1E-11.
"""
import random
from fractions import Fraction

from scipy import stats

lines = []


def num(v):
    return "%.15g" % v


def out(name, args, expected):
    lines.append("%s %s = %s ; 1e-11 ; 1e-09" % (name, " ".join(args),
                                                 " ".join("%.17g" % e for e in expected)))


rng = random.Random(1215)
tables = [
    [[10, 20, 30], [15, 25, 35]],
    [[12, 5], [7, 9]],
    [[1, 2, 3, 4], [5, 6, 7, 8], [9, 10, 11, 13]],
    [[100, 0], [0, 100]],
    [[10, 20], [20, 40], [30, 60]],
    [[rng.randint(1, 60) for _ in range(6)] for _ in range(5)],
    [[rng.randint(0, 9) + 1 for _ in range(2)] for _ in range(9)],
    [[123456, 654321], [111111, 999999]],
]
for t in tables:
    chi2, p, df, expected = stats.chi2_contingency(t, correction=False)
    if chi2 <= 0:
        p = 1.0
    out("chitest", ["/".join(",".join(str(c) for c in row) for row in t)],
        [chi2, p, df] + [e for row in expected for e in row])

gof = [
    ([10, 20, 30], [20, 20, 20], 2),
    ([8, 12, 9, 11, 10], [10, 10, 10, 10, 10], 4),
    ([5, 0, 7, 3], [3.75, 3.75, 3.75, 4.75], 2),
    ([30, 14, 34, 45, 57, 20], [20, 20, 30, 40, 60, 30], 5),
    ([1, 2], [0.5, 2.5], 1),
]
for o, e, df in gof:
    k = len(o)
    if abs(sum(o) - sum(e)) < 1e-9:
        chi2, p = stats.chisquare(o, e, ddof=k - 1 - df)
    else:
        chi2 = float(sum((Fraction(a) - Fraction(b)) ** 2 / Fraction(b) for a, b in zip(o, e)))
        p = stats.chi2.sf(chi2, df)
    contrib = [float((Fraction(a) - Fraction(b)) ** 2 / Fraction(b)) for a, b in zip(o, e)]
    out("chigof", [",".join(num(v) for v in o), ",".join(num(v) for v in e), str(df)],
        [chi2, p] + contrib)

print("# name args = expected ; relative ; absolute  (tools/gen_stat_chi_cases.py)")
print("\n".join(lines))
