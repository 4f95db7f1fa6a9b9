#!/usr/bin/python3
"""Writes tests/data/stats/stat_anova_cases.txt: the two-sample F test and the
one- and two-way analyses of variance with their reference tables.

Run once with Debian's python3-scipy (1.10.1), python3-statsmodels (0.13.5)
and python3-pandas, and commit the output:
    /usr/bin/python3 tools/gen_stat_anova_cases.py > tests/data/stats/stat_anova_cases.txt

Lines (lists are element values joined by ","):
    ftest COND LIST1 LIST2 = F p
        F = sx1^2 / sx2^2 and p from scipy.stats.f: the lower tail (COND 1),
        the upper tail (-1), or twice the smaller tail capped at 1 (0).
    oneway FACTOR DATA = dfA ssA msA F p dfErr ssErr msErr
        F and p from scipy.stats.f_oneway; the sums of squares in Python's
        fractions.
    twoway A B DATA = norep dfA ssA msA FA pA dfB ssB msB FB pB dfAB ssAB
                      msAB FAB pAB dfErr ssErr msErr
        statsmodels' anova_lm(ols('y ~ C(A, Sum) * C(B, Sum)'), typ=3). With
        one observation per cell (norep 1) the interaction is the error: the
        additive model 'y ~ C(A, Sum) + C(B, Sum)' gives the table and the
        interaction row is 0.
Every figure is relative to 1E-10, with 1E-12 absolute for those near 0.
"""
import random
from fractions import Fraction

import pandas
from scipy import stats
from statsmodels.formula.api import ols
from statsmodels.stats.anova import anova_lm

lines = []


def num(v):
    return "%.15g" % v


def lst(values):
    return ",".join(num(v) for v in values)


def out(name, args, expected):
    lines.append("%s %s = %s ; 1e-10 ; 1e-12" % (name, " ".join(args),
                                                 " ".join("%.17g" % e for e in expected)))


rng = random.Random(77)


def sample(n, mu, sd):
    return [round(rng.gauss(mu, sd), 2) for _ in range(n)]


# --- two-sample F test -----------------------------------------------------------
for cond, n1, n2, s1, s2 in [(0, 10, 12, 1, 1.5), (0, 20, 8, 3, 1), (1, 15, 15, 1, 2),
                             (-1, 9, 30, 2, 1), (-1, 6, 6, 1, 1.1), (0, 40, 40, 1, 1)]:
    a = sample(n1, 10, s1)
    b = sample(n2, 10, s2)
    f = stats.tvar(a) / stats.tvar(b)
    lower = stats.f.cdf(f, n1 - 1, n2 - 1)
    upper = stats.f.sf(f, n1 - 1, n2 - 1)
    p = {1: lower, -1: upper, 0: min(1.0, 2 * min(lower, upper))}[cond]
    out("ftest", [str(cond), lst(a), lst(b)], [f, p])


# --- one-way -----------------------------------------------------------------------
def one_way(factor, data):
    groups = {}
    for f, v in zip(factor, data):
        groups.setdefault(f, []).append(Fraction(str(v)))
    n, k = len(data), len(groups)
    grand = sum(sum(g) for g in groups.values()) / n
    ssa = sum(len(g) * (sum(g) / len(g) - grand) ** 2 for g in groups.values())
    sse = sum((v - sum(g) / len(g)) ** 2 for g in groups.values() for v in g)
    fv, p = stats.f_oneway(*[[float(v) for v in g] for g in groups.values()])
    return [k - 1, float(ssa), float(ssa / (k - 1)), fv, p, n - k, float(sse), float(sse / (n - k))]


for levels, sizes in [([1, 2, 3], [5, 5, 5]), ([2.5, -1, 7], [4, 9, 3]),
                      ([10, 20, 30, 40, 50], [8, 2, 6, 11, 4]), ([0, 1], [30, 25])]:
    factor, data = [], []
    for level, size in zip(levels, sizes):
        mean = rng.uniform(0, 5)
        for _ in range(size):
            factor.append(level)
            data.append(round(rng.gauss(mean, 1.5), 2))
    order = list(range(len(data)))
    rng.shuffle(order)
    factor = [factor[i] for i in order]
    data = [data[i] for i in order]
    out("oneway", [lst(factor), lst(data)], one_way(factor, data))


# --- two-way -----------------------------------------------------------------------
def two_way(avals, bvals, counts):
    a, b, y = [], [], []
    for i, av in enumerate(avals):
        for j, bv in enumerate(bvals):
            effect = 0.7 * i - 0.4 * j + 0.3 * (i * j % 3)
            for _ in range(counts[i][j]):
                a.append(av)
                b.append(bv)
                y.append(round(10 + effect + rng.gauss(0, 1), 2))
    order = list(range(len(y)))
    rng.shuffle(order)
    a = [a[i] for i in order]
    b = [b[i] for i in order]
    y = [y[i] for i in order]
    frame = pandas.DataFrame({"A": a, "B": b, "y": y})
    single = all(c == 1 for row in counts for c in row)
    formula = "y ~ C(A, Sum) + C(B, Sum)" if single else "y ~ C(A, Sum) * C(B, Sum)"
    table = anova_lm(ols(formula, data=frame).fit(), typ=3)

    def row(name):
        ss, df = table.loc[name, "sum_sq"], table.loc[name, "df"]
        return [df, ss, ss / df, table.loc[name, "F"], table.loc[name, "PR(>F)"]]

    expected = [1 if single else 0] + row("C(A, Sum)") + row("C(B, Sum)")
    expected += [0, 0, 0, 0, 0] if single else row("C(A, Sum):C(B, Sum)")
    ss, df = table.loc["Residual", "sum_sq"], table.loc["Residual", "df"]
    expected += [df, ss, ss / df]
    out("twoway", [lst(a), lst(b), lst(y)], expected)


two_way([1, 2], [1, 2, 3], [[3, 3, 3], [3, 3, 3]])
two_way([5, 1.5], [7, 3, 9], [[1, 1, 1], [1, 1, 1]])
two_way([1, 2, 3], [1, 2, 3, 4], [[1] * 4, [1] * 4, [1] * 4])
two_way([1, 2], [10, 20, 30], [[2, 5, 3], [4, 1, 6]])
two_way([-1, 0, 1], [2, 4], [[3, 1], [2, 4], [5, 2]])
two_way([1, 2, 3], [1, 2, 3, 4], [[2, 3, 1, 4], [3, 2, 2, 1], [1, 4, 3, 2]])

print("# name args = expected ; relative ; absolute  (tools/gen_stat_anova_cases.py)")
print("\n".join(lines))
