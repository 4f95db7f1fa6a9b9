#!/usr/bin/python3
"""Writes tests/data/stats/stat_fbz_cases.txt: arguments, reference values and
an absolute tolerance for the F, binomial, geometric and hypergeometric
distributions and for the z tests and intervals.

Run once with Debian's python3-scipy (1.10.1) and python3-statsmodels
(0.13.5) and commit the output:
    /usr/bin/python3 tools/gen_stat_fbz_cases.py > tests/data/stats/stat_fbz_cases.txt

Each line is `name arg... = expected... ; tolerance`. The distributions come
from scipy (mind hypergeom's order: M population, n successes, N draws). The
z statistics are formed in Python decimal at 30 digits on the textbook
formulas and their p values and critical values taken from scipy's normal;
statsmodels' ztest, proportions_ztest and confidence intervals cross-check
them here (the script stops on a disagreement). Results below 1E-99 are
flushed to 0 as the engine does.

Tolerances: F and binomial 1E-9 absolute (the incomplete beta stops on an
absolute difference); geometric 1E-13 relative; hypergeometric 1E-13
relative plus what a long sum of logarithms can lose (5E-15 of each
logarithm); the F density loses 3E-15 of the size of each term of its
exponent; z figures 1E-12
relative.
"""
import math
from decimal import Decimal, getcontext

from scipy import special, stats
from statsmodels.stats import proportion, weightstats

getcontext().prec = 30
lines = []


def num(v):
    return "%.14e" % float("%.15g" % v)


def shown(v):
    return "inf" if v == math.inf else "-inf" if v == -math.inf else "%.17g" % v


def out(name, args, expected, tol):
    expected = [0.0 if 0 < abs(e) < 1e-99 else e for e in expected]
    lines.append("%s %s = %s ; %.3g" % (name, " ".join(str(a) for a in args),
                                        " ".join(shown(e) for e in expected), tol))


# --- F -------------------------------------------------------------------------
for x, d1, d2 in [(0.5, 1, 1), (1, 5, 10), (2.5, 3, 7), (0.01, 2, 2), (10, 20, 30), (3.7, 100, 4),
                  (1e-3, 4, 9), (50, 1, 1000), (0.9, 1000, 1000), (7, 12, 3)]:
    a, b = d1 / 2, d2 / 2
    # exp of a sum of terms, each losing about 3E-15 of its size; ln B adds
    # the few units of 1E-13 of the log-gamma sums.
    terms = [a * math.log(d1), b * math.log(d2), special.betaln(a, b), (a - 1) * math.log(x),
             (a + b) * math.log(d1 * x + d2)]
    e = stats.f.pdf(x, d1, d2)
    out("fpd", [num(x), d1, d2], [e], e * (2e-12 + 3e-15 * sum(abs(t) for t in terms)) + 1e-15)
for lo, up, d1, d2 in [(0, 1, 5, 10), (0.5, 2, 3, 7), (1, math.inf, 2, 2), (0, math.inf, 7, 9),
                       (3, 4, 20, 30), (0.01, 0.02, 1, 1), (10, 1e6, 4, 6), (0.2, 50, 100, 200),
                       (2, 5, 1000, 1000), (0, 100, 1, 50)]:
    p = stats.f.sf(lo, d1, d2) - (stats.f.sf(up, d1, d2) if up != math.inf else 0)
    up_text = "inf" if up == math.inf else num(up)
    out("fcd", [num(lo), up_text, d1, d2], [p], 1e-9)
for area, d1, d2 in [(0.05, 3, 7), (0.5, 4, 4), (0.01, 10, 20), (0.9, 2, 5), (1e-6, 1, 1),
                     (0.25, 30, 60), (0.5, 1, 1), (1e-12, 5, 5)]:
    x = stats.f.isf(area, d1, d2)
    dens = stats.f.pdf(x, d1, d2)
    out("invf", [num(area), d1, d2], [x], (1e-10 * area + 1e-13) / dens + 1e-12 * x)

# --- binomial ------------------------------------------------------------------
for x, n, p in [(3, 10, 0.3), (0, 5, 0.5), (5, 5, 0.5), (7, 20, 0.1), (7, 20, 0.1000001),
                (2, 40, 0.05), (500, 1000, 0.5), (1, 10, 1e-15), (30, 100, 0.99), (0, 9999, 1e-4)]:
    out("binompd", [x, n, num(p)], [stats.binom.pmf(x, n, p)], 1e-9)
for x, n, p in [(3, 10, 0.3), (0, 5, 0.5), (4, 5, 0.5), (7, 20, 0.1), (7, 20, 0.1000001),
                (450, 1000, 0.47), (5000, 9999, 0.5), (12, 100, 0.2), (99, 100, 0.999)]:
    out("binomcd", [x, n, num(p)], [stats.binom.cdf(x, n, p)], 1e-9)
for lo, up, n, p in [(2, 5, 10, 0.3), (0, 4, 12, 0.25), (10, 10, 20, 0.5), (-3, 2, 6, 0.7)]:
    v = stats.binom.cdf(up, n, p) - (stats.binom.cdf(lo - 1, n, p) if lo > 0 else 0)
    out("binomrange", [lo, up, n, num(p)], [v], 1e-9)
for area, n, p in [(0.5, 10, 0.3), (0.95, 100, 0.2), (0.01, 50, 0.5), (0.999, 9999, 0.5),
                   (0.3, 7, 0.9)]:
    out("invbinom", [num(area), n, num(p)], [stats.binom.ppf(area, n, p)], 0)

# --- geometric -----------------------------------------------------------------
for x, p in [(1, 0.3), (2, 0.3), (10, 0.05), (100, 0.01), (3, 0.63), (50, 0.5), (1000, 1e-3)]:
    e = stats.geom.pmf(x, p)
    out("geopd", [x, num(p)], [e], 1e-13 * e)
for x, p in [(1, 0.3), (4, 0.5), (10, 0.05), (500, 0.001), (20, 0.7)]:
    e = stats.geom.cdf(x, p)
    out("geocd", [x, num(p)], [e], 1e-13 * e)
for area, p in [(0.9, 0.5), (0.5, 0.01), (0.99, 1e-4), (0.2, 0.1)]:
    out("invgeo", [num(area), num(p)], [stats.geom.ppf(area, p)], 0)


# --- hypergeometric (x, n sample, M successes, N population) -------------------
def hyper_tol(e, x, n, m, total):
    terms = min(x, m - x) + min(n - x, total - m - n + x) + min(n, total - n)
    return e * (1e-13 + 5e-15 * terms * math.log(max(total, 2)))


for x, n, m, total in [(2, 5, 7, 19), (3, 6, 8, 19), (0, 4, 10, 19), (2, 5, 7, 20), (3, 6, 8, 20),
                       (10, 30, 40, 100), (50, 100, 500, 1000), (1, 3, 2, 25), (200, 400, 4000, 9999)]:
    e = stats.hypergeom.pmf(x, total, m, n)
    out("hyperpd", [x, n, m, total], [e], hyper_tol(e, x, n, m, total))
for x, n, m, total in [(2, 5, 7, 19), (4, 10, 12, 50), (15, 30, 40, 100), (60, 100, 500, 1000)]:
    e = stats.hypergeom.cdf(x, total, m, n)
    tol = sum(hyper_tol(stats.hypergeom.pmf(i, total, m, n), i, n, m, total) for i in range(x + 1))
    out("hypercd", [x, n, m, total], [e], tol + 1e-15)
for area, n, m, total in [(0.5, 5, 7, 19), (0.9, 30, 40, 100), (0.1, 100, 500, 1000)]:
    out("invhyper", [num(area), n, m, total], [stats.hypergeom.ppf(area, total, m, n)], 0)


# --- z procedures ----------------------------------------------------------------
def D(v):
    return Decimal(num(v))


def z_p_one(z, cond):
    if cond == 0:
        return 2 * stats.norm.sf(abs(z))
    return stats.norm.cdf(z) if cond == 1 else stats.norm.sf(z)


def rel(*values):
    return 1e-12 * max(abs(v) for v in values) + 1e-15


def check(a, b, what):
    assert abs(a - b) <= 1e-9 * max(1, abs(a)), (what, a, b)


ALT = {0: "two-sided", 1: "smaller", -1: "larger"}
for cond, mu0, sigma, xbar, n in [(0, 10, 2, 10.5, 30), (1, 5, 1.5, 4.2, 12), (-1, 0, 3, 1.1, 50),
                                  (0, 100, 15, 100, 25), (-1, 2, 0.5, 2.4, 1), (0, 0, 1, 8, 4)]:
    z = float((D(xbar) - D(mu0)) / (D(sigma) / D(n).sqrt()))
    p = z_p_one(z, cond)
    out("z1", [cond, num(mu0), num(sigma), num(xbar), n], [z, p], rel(z, p))
# statsmodels' ztest on data, against the same formula with sigma = s.
data = [4.1, 5.3, 6.0, 5.5, 4.8, 5.9, 6.2, 5.1]
zs, ps = weightstats.ztest(data, value=5.0)
s = stats.tstd(data)
check(zs, (sum(data) / len(data) - 5.0) / (s / math.sqrt(len(data))), "ztest")

for cond, s1, s2, x1, x2, n1, n2 in [(0, 2, 3, 10, 9, 30, 40), (1, 1, 1, 4.5, 5, 20, 20),
                                     (-1, 5, 2, 12, 10.5, 15, 60), (0, 1, 1, 3, 3, 5, 5)]:
    se = (D(s1) ** 2 / D(n1) + D(s2) ** 2 / D(n2)).sqrt()
    z = float((D(x1) - D(x2)) / se)
    p = 2 * stats.norm.sf(abs(z)) if cond == 0 else stats.norm.cdf(z) if cond == 1 else stats.norm.sf(z)
    out("z2", [cond, num(s1), num(s2), num(x1), num(x2), n1, n2], [z, p], rel(z, p))

for cond, p0, x, n in [(0, 0.5, 60, 100), (1, 0.3, 20, 90), (-1, 0.1, 17, 100), (0, 0.5, 10, 10),
                       (0, 0.02, 1, 500)]:
    ph = D(x) / D(n)
    z = float((ph - D(p0)) / (D(p0) * (1 - D(p0)) / D(n)).sqrt())
    p = z_p_one(z, cond)
    zm, pm = proportion.proportions_ztest(x, n, value=p0, alternative=ALT[cond], prop_var=p0)
    check(z, zm, "proportions_ztest z")
    check(p, pm, "proportions_ztest p")
    out("zp1", [cond, num(p0), x, n], [z, p, float(ph)], rel(z, p, float(ph)))

for cond, x1, x2, n1, n2 in [(0, 45, 30, 100, 90), (1, 10, 25, 50, 60), (-1, 70, 50, 100, 100)]:
    pool = (D(x1) + D(x2)) / (D(n1) + D(n2))
    se = (pool * (1 - pool) * (1 / D(n1) + 1 / D(n2))).sqrt()
    z = float((D(x1) / D(n1) - D(x2) / D(n2)) / se)
    p = 2 * stats.norm.sf(abs(z)) if cond == 0 else stats.norm.cdf(z) if cond == 1 else stats.norm.sf(z)
    zm, pm = proportion.proportions_ztest([x1, x2], [n1, n2], alternative=ALT[cond])
    check(z, zm, "two-sample proportions_ztest z")
    check(p, pm, "two-sample proportions_ztest p")
    out("zp2", [cond, x1, x2, n1, n2], [z, p], rel(z, p))


def zstar(c):
    return stats.norm.isf((1 - c) / 2)


for c, sigma, xbar, n in [(0.95, 2, 10, 25), (0.9, 0.3, -1.5, 8), (0.99, 15, 100, 400),
                          (0.5, 1, 0, 1)]:
    e = Decimal(repr(zstar(c))) * D(sigma) / D(n).sqrt()
    lo, up = float(D(xbar) - e), float(D(xbar) + e)
    out("zi1", [num(c), num(sigma), num(xbar), n], [lo, up], rel(lo, up))

for c, s1, s2, x1, x2, n1, n2 in [(0.95, 2, 3, 10, 9, 30, 40), (0.9, 1, 1, 4.5, 5, 20, 20),
                                  (0.99, 5, 2, 12, 10.5, 15, 60)]:
    se = (D(s1) ** 2 / D(n1) + D(s2) ** 2 / D(n2)).sqrt()
    e = Decimal(repr(zstar(c))) * se
    d = D(x1) - D(x2)
    lo, up = float(d - e), float(d + e)
    out("zi2", [num(c), num(s1), num(s2), num(x1), num(x2), n1, n2], [lo, up], rel(lo, up))

for c, x, n in [(0.95, 60, 100), (0.9, 3, 40), (0.99, 250, 1000), (0.95, 0, 10)]:
    ph = D(x) / D(n)
    e = Decimal(repr(zstar(c))) * (ph * (1 - ph) / D(n)).sqrt()
    lo, up = float(ph - e), float(ph + e)
    ml, mu = proportion.proportion_confint(x, n, alpha=1 - c, method="normal")
    check(lo, ml, "proportion_confint lower")
    check(up, mu, "proportion_confint upper")
    out("zpi1", [num(c), x, n], [lo, up], rel(lo, up))

for c, x1, x2, n1, n2 in [(0.95, 45, 30, 100, 90), (0.9, 10, 25, 50, 60), (0.99, 70, 50, 100, 120)]:
    p1, p2 = D(x1) / D(n1), D(x2) / D(n2)
    se = (p1 * (1 - p1) / D(n1) + p2 * (1 - p2) / D(n2)).sqrt()
    e = Decimal(repr(zstar(c))) * se
    lo, up = float(p1 - p2 - e), float(p1 - p2 + e)
    ml, mu = proportion.confint_proportions_2indep(x1, n1, x2, n2, method="wald", alpha=1 - c)
    check(lo, ml, "confint_proportions_2indep lower")
    check(up, mu, "confint_proportions_2indep upper")
    out("zpi2", [num(c), x1, x2, n1, n2], [lo, up], rel(lo, up))

print("# name args = expected ; absolute tolerance  (tools/gen_stat_fbz_cases.py)")
print("\n".join(lines))
