#!/usr/bin/env python3
"""Quintic least-squares cases for the chart regression tests.

Two tables, each a line "name n" followed by n lines "x y" and one line of
the six expected coefficients, constant term first:

- wampler1: the certified case of the statistical reference data sets for
  degree 5 (x = 0..20, y = 1 + x + x^2 + x^3 + x^4 + x^5, every certified
  coefficient exactly 1).
- random: 24 points with x of two decimals in [-3, 3] and y a random quintic
  of those x plus noise, rounded to three decimals; the coefficients are
  numpy.polyfit(x, y, 5) (reversed to constant term first), written with 15
  significant digits.

numpy comes from Debian's python3-numpy; the table is made once and
committed:
    /usr/bin/python3 tools/gen_chart_quintic_cases.py > tests/data/chart_quintic_cases.txt
"""
import random
import sys


def wampler1():
    xs = list(range(21))
    ys = [1 + x + x**2 + x**3 + x**4 + x**5 for x in xs]
    return "wampler1", xs, ys, [1.0] * 6


def random_table():
    import numpy

    rng = random.Random(5172026)
    coef = [round(rng.uniform(-2, 2), 2) for _ in range(6)]
    xs = sorted({round(rng.uniform(-3, 3), 2) for _ in range(30)})[:24]
    ys = []
    for x in xs:
        y = sum(c * x**k for k, c in enumerate(coef)) + rng.gauss(0, 0.5)
        ys.append(round(y, 3))
    fit = numpy.polyfit(numpy.array(xs, dtype=float), numpy.array(ys, dtype=float), 5)
    return "random", xs, ys, [float(c) for c in reversed(fit)]


def main():
    out = []
    for name, xs, ys, coef in (wampler1(), random_table()):
        out.append("%s %d" % (name, len(xs)))
        out.extend("%s %s" % (x, y) for x, y in zip(xs, ys))
        out.append(" ".join("%.15g" % c for c in coef))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
