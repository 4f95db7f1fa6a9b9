#!/usr/bin/python3
"""Writes tests/data/stats/stat_dist_cases.txt: arguments, scipy's value and a
tolerance for the continuous distributions of the statistics library.

Run once with Debian's python3-scipy (1.10.1) and commit the output:
    /usr/bin/python3 tools/gen_stat_dist_cases.py > tests/data/stats/stat_dist_cases.txt

Each line is `name arg... = expected tolerance`, the tolerance absolute. It is
worked out from how the engine computes the value on 15 significant digits:
a front factor exp(S) with terms of size |S| loses about 1E-15 * |S| of
relative accuracy, a tail formed as 1 - F keeps its digits only absolutely,
an inverse inherits its kernel's error divided by the density, and the
incomplete beta stops on an absolute difference of 7.5E-10. Results below
1E-99 are flushed to 0 by the engine, and so here.

scipy 1.10's Student t loses digits for large df and in its quantile (its
t.ppf(0.99, 2) is off by 1E-9), so the t rows come from mpmath at 30 digits.
"""
import math

import mpmath
from scipy import special, stats

mpmath.mp.dps = 30

ROUND = 5e-16  # half a unit of the 15th digit
lines = []


def num(v):
    """A decimal text of at most 15 significant digits, the engine's input."""
    return "%.14e" % float("%.15g" % v)


def out(name, args, expected, tol, flush=True):
    if flush and 0 < expected < 1e-99:
        expected, tol = 0.0, 0.0
    shown = "inf" if expected == math.inf else "-inf" if expected == -math.inf else "%.17g" % expected
    lines.append("%s %s = %s %.3g" % (name, " ".join(args), shown, tol))


def front_error(*terms):
    return 3e-14 + 3e-15 * sum(abs(t) for t in terms)


def lngamma_error(x):
    """The absolute error of the engine's Lanczos sum: its coefficients of
    size 1E4 cancel, so a few units of 1E-13 however small the result."""
    return 1.5e-12 + 1e-14 * abs(special.gammaln(x))


# --- error function ----------------------------------------------------------
for i in range(100):
    x = float(num(-6 + 12 * i / 99))
    e = special.erf(x)
    out("erf", [num(x)], e, (3e-14 + 2e-15 * x * x) * abs(e) + 1e-16, flush=False)
for i in range(100):
    x = float(num(-4 + 22 * i / 99))
    e = special.erfc(x)
    out("erfc", [num(x)], e, (3e-14 + 2e-15 * x * x) * abs(e) + 1e-16, flush=False)

# --- normal --------------------------------------------------------------------
for x, s, m in [(0, 1, 0), (1.5, 1, 0), (-3, 2, 1), (10, 0.5, 2), (40, 1, 0), (0.1, 0.01, 0.12),
                (-7.25, 3, -100), (1e3, 1e2, 5)]:
    z = (x - m) / s
    out("normpdf", [num(x), num(s), num(m)], stats.norm.pdf(x, m, s),
        stats.norm.pdf(x, m, s) * (3e-14 + 1.5e-14 * z * z))


def smaller(z):
    return min(stats.norm.cdf(z), stats.norm.sf(z))


for l, u, s, m in [(-1.96, 1.96, 1, 0), (0, math.inf, 1, 0), (-math.inf, -5, 1, 0), (-3, -2.5, 1, 0),
                   (2.5, 3, 1, 0), (-0.3, 0.2, 1, 0), (-30, 7, 2, 1), (1, 1.0001, 1, 0),
                   (12, 15, 1, 0), (-22, -21.5, 1, 0), (0.4, 100, 0.5, -1), (-math.inf, 0.7, 3, 1),
                   (-0.6, 0.6, 1, 0), (-20, 20, 1, 0), (5, math.inf, 1, 0)]:
    zl, zu = (l - m) / s, (u - m) / s
    p = stats.norm.cdf(zu) - stats.norm.cdf(zl) if zu <= 0 else stats.norm.sf(zl) - stats.norm.sf(zu)
    tol = 1e-15 * abs(p) + sum(4e-14 * (1 + min(z * z, 1600)) * smaller(z) for z in (zl, zu))
    out("normcd", [num(l), num(u), num(s), num(m)], p, tol)

for tail, area, s, m in [("L", 0.5, 1, 0), ("L", 0.975, 1, 0), ("L", 0.025, 2, 3), ("L", 1e-6, 1, 0),
                         ("R", 0.05, 1, 0), ("R", 0.999, 0.5, 10), ("R", 0.3, 4, -2),
                         ("C", 0.95, 1, 0), ("C", 0.5, 3, 1), ("C", 0.9999, 1, 0), ("L", 0.7, 1, 0),
                         ("L", 0.69, 1, 0), ("R", 1e-12, 1, 0)]:
    if tail == "L":
        x = stats.norm.ppf(area, m, s)
    elif tail == "R":
        x = stats.norm.isf(area, m, s)
    else:
        x = stats.norm.ppf(0.5 + area / 2, m, s)
    z = (x - m) / s
    # y = 2 area - 1 is rounded to 15 digits before it is inverted.
    tol = 1e-13 * max(1, abs(x)) + s * ROUND / max(stats.norm.pdf(z), 1e-300)
    out("invnorm", [tail, num(area), num(s), num(m)], x, tol)

# --- gamma and beta kernels -----------------------------------------------------
for x in [0.5, 1, 2, 3.5, 0.01, 7.25, 10.5, 100, 1234.5, 1e5, 2e6]:
    g = special.gammaln(x)
    out("lngamma", [num(x)], g, lngamma_error(x), flush=False)

for a, x in [(1, 0.5), (1, 3), (2.5, 1), (2.5, 7), (10, 3), (10, 25), (50, 49), (50, 52), (0.5, 0.01),
             (0.5, 40), (1e3, 990), (1e3, 1010), (2e4, 2e4), (1e5, 1e5), (1e5, 1.01e5), (1e6, 1e6),
             (1e6, 0.998e6), (1e5 + 0.5, 1.001e5)]:
    p, q = special.gammainc(a, x), special.gammaincc(a, x)
    direct = p if x < a + 1 else q
    eps = front_error(x, a * math.log(x)) + lngamma_error(a) + 2e-15 * math.sqrt(a)
    tol = eps * direct + 6e-15
    out("gammap", [num(a), num(x)], p, tol, flush=False)
    out("gammaq", [num(a), num(x)], q, tol, flush=False)

for a, b, x in [(1, 1, 0.3), (2, 3, 0.4), (0.5, 0.5, 0.9), (5, 5, 0.5), (10, 0.5, 0.7),
                (0.5, 10, 0.01), (30, 40, 0.45), (250, 0.5, 0.99), (2, 2, 0.75)]:
    i = special.betainc(a, b, x)
    out("incbeta", [num(a), num(b), num(x)], i, 2e-9 * i + 1e-14, flush=False)

# --- chi-square and Poisson -----------------------------------------------------
for x, df in [(1, 1), (0.5, 2), (3, 3), (10, 7), (100, 80), (0.01, 1), (250, 200), (1e4, 1e4)]:
    k = df / 2
    d = stats.chi2.pdf(x, df)
    out("chipdf", [num(x), num(df)], d,
        d * (front_error(k * math.log(2), (k - 1) * math.log(x), x / 2) + lngamma_error(k)))


def gamma_direct(k, v):
    """The piece the engine computes directly at v/2 and its relative error."""
    if v <= 0 or v >= 1e16:
        return 0.0, 0.0
    h = v / 2
    eps = front_error(h, k * math.log(h)) + lngamma_error(k) + 2e-15 * math.sqrt(k)
    return (special.gammainc(k, h) if h < k + 1 else special.gammaincc(k, h)), eps


for l, u, df in [(0, 3.84145882069412, 1), (0, math.inf, 3), (-math.inf, 2, 2), (1, 2, 5), (20, math.inf, 4),
                 (100, math.inf, 10), (300, math.inf, 1), (5, 6, 50), (0, 2e4, 2e4), (0, 2e5, 2e5),
                 (0, 2e6, 2e6), (1.9e6, 2.1e6, 2e6), (1, math.inf, 1), (0.2, 0.3, 1)]:
    k = df / 2
    lo, hi = max(l, 0), min(u, 1e50)
    if lo / 2 >= k + 1:
        p = special.gammaincc(k, lo / 2) - (0 if hi >= 1e16 else special.gammaincc(k, hi / 2))
    else:
        p = (1 if hi >= 1e16 else special.gammainc(k, hi / 2)) - special.gammainc(k, lo / 2)
    dl, el = gamma_direct(k, lo)
    du, eu = gamma_direct(k, hi)
    out("chicd", [num(l), num(u), num(df)], p, el * dl + eu * du + 6e-15)

for area, df in [(0.05, 1), (0.5, 2), (0.01, 10), (0.95, 5), (1e-10, 3), (1e-90, 1), (1e-90, 30),
                 (0.3, 100), (0.5, 2e4)]:
    x = stats.chi2.isf(area, df)
    q, eps = gamma_direct(df / 2, x)
    tol = 1e-13 * x + (eps * area + 3e-15 * (area > 1e-14)) / stats.chi2.pdf(x, df)
    out("invchi", [num(area), num(df)], x, tol)

for x, lam in [(0, 2), (3, 2), (10, 4.5), (50, 60), (89, 2), (200, 180), (1e5, 1e5), (7, 0.25)]:
    d = stats.poisson.pmf(x, lam)
    out("poissonpdf", [num(x), num(lam)], d,
        d * (front_error(lam, x * math.log(lam)) + lngamma_error(x + 1)))

for x, lam in [(0, 2), (3, 2), (10, 4.5), (50, 60), (200, 180), (1e5, 1e5), (2e6, 2e6),
               (2.002e6, 2e6), (30, 5)]:
    p = stats.poisson.cdf(x, lam)
    a = x + 1
    direct = special.gammainc(a, lam) if lam < a + 1 else special.gammaincc(a, lam)
    eps = front_error(lam, a * math.log(lam)) + lngamma_error(a) + 2e-15 * math.sqrt(a)
    out("poissoncd", [num(x), num(lam)], p, eps * direct + 6e-15)

for area, lam in [(0.5, 2), (0.9, 10), (0.01, 50), (0.999, 3.5), (0.5, 1e4)]:
    x = stats.poisson.ppf(area, lam)
    out("invpoisson", [num(area), num(lam)], x, 0)

# --- Student t ------------------------------------------------------------------


def t_sf(x, df):
    x, df = mpmath.mpf(x), mpmath.mpf(df)
    tail = mpmath.betainc(df / 2, 0.5, 0, df / (df + x * x), regularized=True) / 2
    return tail if x >= 0 else 1 - tail


def t_pdf(x, df):
    x, df = mpmath.mpf(x), mpmath.mpf(df)
    return mpmath.exp(-(df + 1) / 2 * mpmath.log1p(x * x / df) - mpmath.log(df) / 2 -
                      mpmath.log(mpmath.beta(df / 2, 0.5)))


def t_isf(area, df):
    """Solved on the logarithm of the tail, so tiny areas converge too."""
    area = mpmath.mpf(num(area))
    if area > 0.5:
        return -t_isf(1 - area, df)
    guess = stats.t.isf(float(area), df)
    return mpmath.findroot(lambda v: mpmath.log(t_sf(v, df)) - mpmath.log(area), guess)



def t_tail_error(df, tail):
    if df == int(df) and df < 500 and tail >= 1e-6:
        return 1e-13 + 1e-15 * df
    # The fraction's stop, and q ln u with q = df/2 of an u rounded to 15 digits.
    return (1e-9 + 2e-15 * df) * tail


for x, df in [(0, 1), (1, 1), (-2, 3), (0.5, 10), (3, 2.5), (1e3, 4), (0.05, 1e3), (4, 499), (4, 500),
              (4, 2e6), (10, 35.5)]:
    d = float(t_pdf(x, df))
    out("tpdf", [num(x), num(df)], d,
        d * (front_error(df * math.log1p(x * x / df) / 2, 1) + lngamma_error(df / 2) * 2))

for l, u, df in [(-2, 2, 1), (-math.inf, 1, 2), (0.5, 3, 7), (-4, -1, 12), (1, math.inf, 499), (1, math.inf, 500),
                 (1, math.inf, 2.5), (1, math.inf, 2e6), (1, math.inf, 1999999), (-1, 3, 35.5),
                 (2, math.inf, 1e5), (-math.inf, math.inf, 3), (0, 10, 200), (1e5, math.inf, 3),
                 (30, 40, 12), (-1e4, -50, 1)]:
    p = float(t_sf(l, df) - t_sf(u, df))
    tl = float(t_sf(abs(l), df))
    tu = float(t_sf(abs(u), df))
    out("tcd", [num(l), num(u), num(df)], p, t_tail_error(df, tl) + t_tail_error(df, tu) + 3e-15)

for area, df in [(0.05, 10), (0.95, 10), (0.25, 1), (0.01, 2), (0.001, 3), (1e-6, 499), (1e-6, 500),
                 (0.1, 2.5), (0.2, 2e6), (1e-3, 1e4), (0.4, 35.5), (1e-20, 10),
                 (1e-90, 10), (0.999999, 4)]:
    x = float(t_isf(area, df))
    tail = min(area, 1 - area)
    tol = 1e-13 * abs(x) + t_tail_error(df, tail) / float(t_pdf(x, df))
    out("invt", [num(area), num(df)], x, tol)

for c, df in [(0.95, 10), (0.99, 1), (0.9, 2), (0.5, 3), (0.95, 30), (0.999, 7.5), (0.95, 600),
              (0.95, 3e6), (0.8, 9), (0.99, 10)]:
    tail = (1 - c) / 2
    x = float(t_isf(tail, df))
    tol = 1e-12 * abs(x) + t_tail_error(df, tail) / float(t_pdf(x, df))
    out("tcrit", [num(c), num(df)], x, tol)

print("# Made by tools/gen_stat_dist_cases.py with scipy", __import__("scipy").__version__)
print("\n".join(lines))
