#!/usr/bin/python3
"""Writes tests/data/stats/stat_ttest_cases.txt: inputs, reference outputs and
tolerances for the t tests, the t intervals and the linear-regression t test.

Run once with Debian's python3-scipy (1.10.1) and commit the output:
    /usr/bin/python3 tools/gen_stat_ttest_cases.py > tests/data/stats/stat_ttest_cases.txt

Each line is `name arg... = expected... ; rel ; abs`: an output passes when it
is within rel times its size plus abs. An argument with commas is a list
(element values in order); "-" is an absent frequency list.

References: scipy.stats ttest_1samp and ttest_ind (equal_var True and False)
on the data lists, ttest_ind_from_stats for the value forms, intervals from
t.ppf on the textbook standard errors, linregress (whose stderr is SEb) for
the regression test with s and t formed from its r. Conditions: 0 two-sided,
1 "less", -1 "greater". Frequencies are checked against the data expanded by
repetition. p values are absolute to 1E-9 (the t probability stops on an
absolute difference); statistics relative to 1E-11; interval bounds relative
to 1E-9 with 5E-9 absolute, the accuracy of the engine's t quantile.
"""
import math
import random

from scipy import stats

ALT = {0: "two-sided", 1: "less", -1: "greater"}
lines = []


def num(v):
    return "%.15g" % v


def lst(values):
    return ",".join(num(v) for v in values)


def out(name, args, expected, rel=1e-11, absolute=1e-13):
    lines.append("%s %s = %s ; %.3g ; %.3g" % (name, " ".join(str(a) for a in args),
                                              " ".join("%.17g" % e for e in expected), rel,
                                              absolute))


def pout(name, args, stats_part, p, rest=()):
    """The statistic, then p, then the other outputs: relative 1E-11, and the
    absolute 1E-9 that p needs."""
    lines.append("%s %s = %s ; %.3g ; %.3g" % (
        name, " ".join(str(a) for a in args),
        " ".join("%.17g" % e for e in list(stats_part) + [p] + list(rest)), 1e-11, 1e-9))


rng = random.Random(20261215)


def sample(n, mu, sd, digits=2):
    return [round(rng.gauss(mu, sd), digits) for _ in range(n)]


def expand(values, freqs):
    return [v for v, f in zip(values, freqs) for _ in range(f)]


# --- one-sample t test, data form -------------------------------------------------
for cond, n, mu, sd, mu0 in [(0, 12, 5, 1, 5.3), (1, 30, 10, 3, 11), (-1, 8, 0, 0.5, -0.2),
                             (0, 3, 100, 10, 90), (0, 200, 50, 20, 49)]:
    x = sample(n, mu, sd)
    r = stats.ttest_1samp(x, mu0, alternative=ALT[cond])
    pout("t1d", [cond, num(mu0), lst(x), "-"], [r.statistic], r.pvalue,
         [sum(x) / n, stats.tstd(x), n])
x = [4.5, 5.5, 6.25, 7]
f = [2, 1, 3, 4]
r = stats.ttest_1samp(expand(x, f), 6, alternative="two-sided")
e = expand(x, f)
pout("t1d", [0, 6, lst(x), lst(f)], [r.statistic], r.pvalue, [sum(e) / len(e), stats.tstd(e), 10])

# --- one-sample t test, value form --------------------------------------------------
for cond, mu0, xbar, sx, n in [(0, 10, 10.5, 2, 30), (1, 5, 4.2, 1.5, 12), (-1, 0, 1.1, 3, 50),
                               (0, 100, 100, 15, 25), (0, 0, 8, 1, 4), (-1, 2, 2.4, 0.5, 2)]:
    t = (xbar - mu0) / (sx / math.sqrt(n))
    p = {0: 2 * stats.t.sf(abs(t), n - 1), 1: stats.t.cdf(t, n - 1), -1: stats.t.sf(t, n - 1)}[cond]
    pout("t1", [cond, num(mu0), num(xbar), num(sx), n], [t], p)

# --- two-sample t test --------------------------------------------------------------
for cond, pooled, n1, n2, m1, m2, s1, s2 in [(0, 0, 10, 14, 5, 5.5, 1, 2), (1, 0, 25, 8, 3, 4, 1, 1),
                                              (-1, 1, 12, 12, 7, 6, 2, 2.5),
                                              (0, 1, 30, 5, 0, 0.3, 1, 0.4),
                                              (0, 0, 6, 6, 20, 21, 3, 3), (-1, 0, 40, 60, 1, 1.1, 0.2, 0.9)]:
    a = sample(n1, m1, s1)
    b = sample(n2, m2, s2)
    r = stats.ttest_ind(a, b, equal_var=bool(pooled), alternative=ALT[cond])
    sa, sb = stats.tstd(a), stats.tstd(b)
    if pooled:
        df = n1 + n2 - 2
        sp = math.sqrt(((n1 - 1) * sa ** 2 + (n2 - 1) * sb ** 2) / df)
    else:
        va, vb = sa ** 2 / n1, sb ** 2 / n2
        df = (va + vb) ** 2 / (va ** 2 / (n1 - 1) + vb ** 2 / (n2 - 1))
        sp = 0
    pout("t2d", [cond, pooled, lst(a), lst(b)], [r.statistic], r.pvalue,
         [df, sum(a) / n1, sum(b) / n2, sa, sb, n1, n2, sp])
for cond, pooled, x1, x2, s1, s2, n1, n2 in [(0, 0, 10, 9, 2, 3, 30, 40), (1, 1, 4.5, 5, 1, 1.2, 20, 22),
                                              (-1, 0, 12, 10.5, 5, 2, 15, 60), (0, 1, 3, 3, 1, 1, 5, 5),
                                              (0, 0, 1, 2, 0, 0.5, 8, 9), (0, 1, 7, 6.2, 0.8, 0, 11, 4)]:
    r = stats.ttest_ind_from_stats(x1, s1, n1, x2, s2, n2, equal_var=bool(pooled),
                                   alternative=ALT[cond])
    if pooled:
        df = n1 + n2 - 2
        sp = math.sqrt(((n1 - 1) * s1 ** 2 + (n2 - 1) * s2 ** 2) / df)
    else:
        va, vb = s1 ** 2 / n1, s2 ** 2 / n2
        df = (va + vb) ** 2 / (va ** 2 / (n1 - 1) + vb ** 2 / (n2 - 1))
        sp = 0
    pout("t2", [cond, pooled, num(x1), num(x2), num(s1), num(s2), n1, n2], [r.statistic],
         r.pvalue, [df, sp])

# --- linear-regression t test ---------------------------------------------------------
for cond, n, slope, noise in [(0, 10, 2, 1), (1, 25, -0.5, 2), (-1, 6, 0.1, 1), (0, 3, 1, 0.5),
                              (0, 100, 0.01, 1)]:
    x = [round(rng.uniform(0, 20), 1) for _ in range(n)]
    y = [round(3 + slope * xi + rng.gauss(0, noise), 2) for xi in x]
    r = stats.linregress(x, y, alternative=ALT[cond])
    df = n - 2
    t = r.rvalue * math.sqrt(df) / math.sqrt(1 - r.rvalue ** 2)
    sxx = sum((xi - sum(x) / n) ** 2 for xi in x)
    s = r.stderr * math.sqrt(sxx)
    pout("linreg", [cond, lst(x), lst(y), "-"], [t], r.pvalue,
         [df, r.intercept, r.slope, s, r.rvalue, r.rvalue ** 2, r.stderr])

# --- t intervals --------------------------------------------------------------------
for c, xbar, sx, n in [(0.95, 10, 2, 30), (0.9, -3.5, 0.7, 5), (0.99, 1000, 40, 2), (0.5, 0, 1, 200),
                       (0, 4, 1, 10)]:
    ts = stats.t.ppf((1 + c) / 2, n - 1)
    e = ts * sx / math.sqrt(n)
    out("ti1", [num(c), num(xbar), num(sx), n], [xbar - e, xbar + e], 1e-9, 5e-9)
x = sample(15, 7, 2)
ts = stats.t.ppf(0.975, 14)
m, s = sum(x) / 15, stats.tstd(x)
out("ti1d", ["0.95", lst(x)], [m - ts * s / math.sqrt(15), m + ts * s / math.sqrt(15), s, m, 15],
    1e-9, 5e-9)
for c, pooled, x1, x2, s1, s2, n1, n2 in [(0.95, 0, 10, 9, 2, 3, 30, 40), (0.9, 1, 4.5, 5, 1, 1.2, 20, 22),
                                          (0.99, 0, 12, 10.5, 5, 2, 15, 60), (0.8, 1, 3, 3, 1, 1, 5, 5)]:
    if pooled:
        df = n1 + n2 - 2
        sp = math.sqrt(((n1 - 1) * s1 ** 2 + (n2 - 1) * s2 ** 2) / df)
        se = sp * math.sqrt(1 / n1 + 1 / n2)
    else:
        va, vb = s1 ** 2 / n1, s2 ** 2 / n2
        df = (va + vb) ** 2 / (va ** 2 / (n1 - 1) + vb ** 2 / (n2 - 1))
        se, sp = math.sqrt(va + vb), 0
    e = stats.t.ppf((1 + c) / 2, df) * se
    d = x1 - x2
    out("ti2", [num(c), pooled, num(x1), num(x2), num(s1), num(s2), n1, n2],
        [d - e, d + e, df, sp], 1e-9, 5e-9)

print("# name args = expected ; relative ; absolute  (tools/gen_stat_ttest_cases.py)")
print("\n".join(lines))
