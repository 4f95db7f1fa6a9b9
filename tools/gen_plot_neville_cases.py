#!/usr/bin/env python3
"""Cases for the plot library's polynomial series: the value at t of the
polynomial through n points, and the last correction Neville's algorithm adds
on its way there.

How the expected values are made, independently of the C++ code: a direct
Neville tableau in exact rational arithmetic (Python's fractions, standard
library only). The tableau starts at the point nearest to t (the lower index
of two equally near ones) and at each column moves up (D) or down (C) so as
to stay nearest to t; the value is exact, and so is the last correction on
that path. When scipy is importable (python3-scipy) the values are also
checked against its BarycentricInterpolator in binary floating point; the
table itself does not depend on it.

The points have at most five significant digits; t lies among them, on one of
them, or outside them (towards 0, as the limit evaluator extrapolates).

Lines (values rounded to 20 significant digits):
    neville N x0 y0 x1 y1 ... t VALUE CORRECTION

Usage: gen_plot_neville_cases.py OUTPUT  (or --compare FILE to check it is
current). The output is deterministic.
"""
import random
import sys
from decimal import Decimal, localcontext
from fractions import Fraction


def neville(xs, ys, t):
    n = len(xs)
    # The first of the nearest abscissae.
    ns = 0
    for i in range(1, n):
        if abs(t - xs[i]) < abs(t - xs[ns]):
            ns = i
    c = list(ys)
    d = list(ys)
    y = ys[ns]
    correction = Fraction(0)
    for m in range(1, n):
        for j in range(n - m):
            ho = xs[j] - t
            hp = xs[j + m] - t
            w = c[j + 1] - d[j]
            q = w / (ho - hp)
            d[j] = hp * q
            c[j] = ho * q
        if 2 * ns < n - m:
            correction = c[ns]
        else:
            ns -= 1
            correction = d[ns]
        y += correction
    return y, correction


def lagrange(xs, ys, t):
    total = Fraction(0)
    for i, (xi, yi) in enumerate(zip(xs, ys)):
        term = yi
        for j, xj in enumerate(xs):
            if j != i:
                term *= (t - xj) / (xi - xj)
        total += term
    return total


def text(q):
    if q == 0:
        return "0"
    with localcontext() as ctx:
        ctx.prec = 20
        value = Decimal(q.numerator) / Decimal(q.denominator)
    return format(value, "E").replace("E+", "E")


def decimal_fraction(rng, lo, hi):
    # At most five significant digits.
    v = Fraction(rng.randint(lo * 1000, hi * 1000), 1000)
    return Fraction(str(Decimal(v.numerator) / Decimal(v.denominator)))


def cases():
    rng = random.Random(20240817)
    fixed = [
        # One point: y0 whatever t is.
        ([Fraction(1)], [Fraction(7, 2)], Fraction(-3)),
        # Two points: the line, inside and outside.
        ([Fraction(1), Fraction(3)], [Fraction(2), Fraction(6)], Fraction(2)),
        ([Fraction(1), Fraction(3)], [Fraction(2), Fraction(6)], Fraction(0)),
        # t equally far from two abscissae: the lower index starts.
        ([Fraction(0), Fraction(1), Fraction(2)], [Fraction(1), Fraction(3), Fraction(2)],
         Fraction(1, 2)),
        # The limit evaluator's steps 1e-4 / 2^i towards 0.
        ([Fraction(1, 10000) / 2**i for i in range(6)],
         [Fraction(2) + Fraction(1, 10000) / 2**i * Fraction(3, 8) for i in range(6)],
         Fraction(0)),
    ]
    for xs, ys, t in fixed:
        yield xs, ys, t
    for n in range(2, 7):
        for _ in range(6):
            xs = sorted(set(decimal_fraction(rng, -5, 5) for _ in range(n)))
            while len(xs) < n:
                xs = sorted(set(xs + [decimal_fraction(rng, -5, 5)]))
            ys = [decimal_fraction(rng, -20, 20) for _ in range(n)]
            kind = rng.randrange(3)
            if kind == 0:
                t = rng.choice(xs)
            elif kind == 1:
                t = decimal_fraction(rng, int(xs[0]), int(xs[-1]) + 1)
            else:
                t = xs[0] - Fraction(rng.randint(1, 500), 1000)
            yield xs, ys, t


def cross_check(xs, ys, t, value):
    if len(xs) < 2:
        return
    try:
        from scipy.interpolate import BarycentricInterpolator
    except ImportError:
        return
    got = float(BarycentricInterpolator([float(x) for x in xs], [float(y) for y in ys])(float(t)))
    scale = max([1.0] + [abs(float(y)) for y in ys])
    if abs(got - float(value)) > 1e-8 * scale:
        raise SystemExit("barycentric interpolation disagrees at %s: %r" % (t, got))


def lines():
    out = []
    for xs, ys, t in cases():
        value, correction = neville(xs, ys, t)
        if value != lagrange(xs, ys, t):
            raise SystemExit("Neville and Lagrange disagree")
        cross_check(xs, ys, t, value)
        points = " ".join("%s %s" % (text(x), text(y)) for x, y in zip(xs, ys))
        out.append("neville %d %s %s %s %s" % (len(xs), points, text(t), text(value),
                                               text(correction)))
    return "\n".join(out) + "\n"


def main(argv):
    table = lines()
    if len(argv) == 3 and argv[1] == "--compare":
        with open(argv[2]) as f:
            if f.read() != table:
                sys.exit("%s is not what %s makes; rerun it" % (argv[2], argv[0]))
        return
    if len(argv) != 2:
        sys.exit(__doc__)
    with open(argv[1], "w") as f:
        f.write(table)


if __name__ == "__main__":
    main(sys.argv)
