#!/usr/bin/env python3
"""Extrema of functions of one variable, for the fMin and fMax oracle test.

How the expected values are made, independently of the C++ code (needed only
to rerun this script; it was run with Debian's python3-sympy and
python3-scipy, through /usr/bin/python3):

- Exact cases (the handheld's exact analysis answers them): sympy's
  `minimum` / `maximum` give the extreme value on the interval, and the
  points are the solutions in the interval of f(x) = value (solveset), or,
  for an infinite value, the singularities at which the limit from one side
  is that infinity. Each value is checked against a dense numpy grid over
  the interval (the extreme of the grid may not beat it by more than 1E-9).
- Numeric cases (a precision n is given, so the handheld searches
  numerically): scipy's bounded `minimize_scalar` started from the best
  point of every local best of a 20001-point grid gives the points and the
  value; all points as good as the best (within 1E-9) are listed, and the
  test accepts the handheld's point within 2 * 10^-n of one of them and its
  value within 1E-6 (relative to the value when that is above 1).

Lines (typed calls use "*" for the product and "^(1/2)" for square roots;
the test types "e^" as the handheld's e):
    E|<typed call>|<value>|<point>;<point>;...
    N|<typed call>|<value>|<point>;<point>;...|<precision>
Values and points are decimals with 15 significant digits, or inf / -inf.

Rerun:
    /usr/bin/python3 tools/gen_extremum_cases.py > tests/data/extremum_cases.txt
"""

import numpy as np
import sympy
from scipy.optimize import minimize_scalar

x = sympy.Symbol("x", real=True)
oo = sympy.oo

# (typed expression, sympy expression, lower, upper, which): lower/upper
# None for the whole line.
EXACT = [
    ("x^2-2*x", x**2 - 2 * x, -5, 5, "min"),
    ("x^2-2*x", x**2 - 2 * x, -5, 5, "max"),
    ("x^3-3*x", x**3 - 3 * x, -3, 3, "min"),
    ("x^3-3*x", x**3 - 3 * x, -2, 2, "max"),
    ("x^3-3*x", x**3 - 3 * x, -2, 2, "min"),
    ("x^4-2*x^2", x**4 - 2 * x**2, None, None, "min"),
    ("x^4-x^3", x**4 - x**3, None, None, "min"),
    ("x^5-5*x", x**5 - 5 * x, -2, 2, "min"),
    ("x^5-5*x", x**5 - 5 * x, -2, 2, "max"),
    ("3*x+1", 3 * x + 1, 0, 1, "min"),
    ("x^4-4*x", x**4 - 4 * x, None, None, "min"),
    ("4*x-x^2", 4 * x - x**2, None, None, "max"),
    ("2*x^3-9*x^2+12*x", 2 * x**3 - 9 * x**2 + 12 * x, 0, 3, "min"),
    ("2*x^3-9*x^2+12*x", 2 * x**3 - 9 * x**2 + 12 * x, 0, 3, "max"),
    ("x+1/x", x + 1 / x, sympy.Rational(1, 2), 3, "min"),
    ("abs(x-2)", sympy.Abs(x - 2), None, None, "min"),
    ("abs(x^2-4)", sympy.Abs(x**2 - 4), -3, 3, "min"),
    ("1/x", 1 / x, None, None, "min"),
    ("1/x", 1 / x, None, None, "max"),
    ("1/x^2", 1 / x**2, 1, 3, "min"),
    ("1/x^2", 1 / x**2, 1, 3, "max"),
    ("x/(x^2+1)", x / (x**2 + 1), None, None, "max"),
    ("x/(x^2+1)", x / (x**2 + 1), None, None, "min"),
    ("(x^2-1)/(x^2+1)", (x**2 - 1) / (x**2 + 1), None, None, "min"),
    ("x*ln(x)", x * sympy.log(x), None, None, "min"),
    ("ln(x)/x", sympy.log(x) / x, None, None, "max"),
    ("x*e^(-x)", x * sympy.exp(-x), None, None, "max"),
    ("e^x-2*x", sympy.exp(x) - 2 * x, None, None, "min"),
    ("e^(-x^2)", sympy.exp(-(x**2)), None, None, "max"),
    ("(4-x^2)^(1/2)", sympy.sqrt(4 - x**2), None, None, "max"),
    ("(4-x^2)^(1/2)", sympy.sqrt(4 - x**2), None, None, "min"),
    ("sin(x)", sympy.sin(x), 0, 10, "max"),
    ("sin(x)", sympy.sin(x), 0, 10, "min"),
    ("cos(x)", sympy.cos(x), -1, 7, "max"),
]

# (typed expression, numpy function, lower, upper, which, precision)
NUMERIC = [
    ("x^2", lambda t: t**2, -1, 2, "min", 4),
    ("sin(x)", np.sin, 0, 10, "max", 6),
    ("x^4-3*x^3+2", lambda t: t**4 - 3 * t**3 + 2, 0, 5, "min", 5),
    ("cos(3*x)+x/5", lambda t: np.cos(3 * t) + t / 5, 0, 4, "min", 4),
    ("e^x-3*x", lambda t: np.exp(t) - 3 * t, 0, 3, "min", 5),
    ("x*ln(x)", lambda t: t * np.log(t), 0.01, 2, "min", 4),
    ("sin(x)/x", lambda t: np.sin(t) / t, 1, 20, "min", 4),
    ("x^3-2*x+1", lambda t: t**3 - 2 * t + 1, 0, 2, "min", 6),
    ("x*e^(-x)", lambda t: t * np.exp(-t), 0, 50, "max", 5),
    ("sin(x)", np.sin, 20, 200, "min", 4),
    ("sin(x)+cos(x)", lambda t: np.sin(t) + np.cos(t), 0, 6, "max", 6),
]


def num(v):
    if v == oo:
        return "inf"
    if v == -oo:
        return "-inf"
    return "%.15g" % (float(v) + 0.0) if float(v) != 0 else "0"


def call(name, typed, lo, hi, extra=""):
    bounds = "" if lo is None else ",%s,%s" % (lo, hi)
    return "%s(%s,x%s%s)" % (name, typed, bounds, extra)


def grid_check(f, lo, hi, which, value):
    a = -20.0 if lo is None else float(lo)
    b = 20.0 if hi is None else float(hi)
    g = sympy.lambdify(x, f, "numpy")
    t = np.linspace(a, b, 200001)
    with np.errstate(all="ignore"):
        y = np.asarray(g(t), dtype=complex)
    y = y[np.isfinite(y) & (np.abs(y.imag) < 1e-12)].real
    if value in (oo, -oo) or len(y) == 0:
        return
    best = y.min() if which == "min" else y.max()
    worse = best < float(value) - 1e-9 if which == "min" else best > float(value) + 1e-9
    assert not worse, (f, best, value)


def exact_points(f, dom, value):
    if value in (oo, -oo):
        pts = []
        for s in sympy.calculus.singularities(f, x, dom):
            for d in ("+", "-"):
                if sympy.limit(f, x, s, d) == value:
                    pts.append(s)
                    break
        return sorted(set(pts))
    sols = sympy.solveset(sympy.simplify(f - value), x, dom)
    if not isinstance(sols, sympy.FiniteSet) or any(not s.is_real for s in sols):
        # Closed forms with complex parts or none at all: the zeros of the
        # derivative and the ends, where f takes the value.
        crit = sympy.solveset(sympy.diff(f, x), x, dom)
        if not isinstance(crit, sympy.FiniteSet) or any(not c.is_real for c in crit):
            num_part = sympy.numer(sympy.together(sympy.diff(f, x)))
            crit = [r for r in sympy.Poly(num_part, x).real_roots() if dom.contains(r) == sympy.true]
        ends = [] if dom == sympy.S.Reals else [dom.inf, dom.sup]
        sols = [c for c in list(crit) + ends if abs(sympy.N(f.subs(x, c) - value, 30)) < 1e-12]
    return sorted(set(sols), key=float)


def main():
    print("# Made by tools/gen_extremum_cases.py; see there how.")
    for typed, f, lo, hi, which in EXACT:
        dom = sympy.S.Reals if lo is None else sympy.Interval(lo, hi)
        value = (sympy.minimum if which == "min" else sympy.maximum)(f, x, dom)
        grid_check(f, lo, hi, which, value)
        points = exact_points(f, dom, value)
        name = "fMin" if which == "min" else "fMax"
        print("E|%s|%s|%s" % (call(name, typed, lo, hi), num(value), ";".join(num(p) for p in points)))
    for typed, g, lo, hi, which, n in NUMERIC:
        sign = 1 if which == "min" else -1
        t = np.linspace(lo, hi, 20001)
        with np.errstate(all="ignore"):
            y = sign * g(t)
        # Every local best of the grid refined; those as good as the best
        # (within 1E-9) are all answers the search may give.
        found = []
        for i in range(len(t)):
            left = y[i - 1] if i > 0 else np.inf
            right = y[i + 1] if i + 1 < len(t) else np.inf
            if not (y[i] <= left and y[i] <= right):
                continue
            a, b = t[max(i - 1, 0)], t[min(i + 1, len(t) - 1)]
            r = minimize_scalar(lambda s: sign * g(s), bounds=(a, b), method="bounded",
                                options={"xatol": 1e-12})
            found.append((sign * g(r.x), r.x) if sign * g(r.x) <= y[i] else (y[i], t[i]))
        best = min(v for v, _ in found)
        points = sorted({round(float(p), 12) for v, p in found if v <= best + 1e-9})
        name = "fMin" if which == "min" else "fMax"
        print("N|%s|%s|%s|%d" % (call(name, typed, lo, hi, ",%d" % n), num(sign * best),
                                 ";".join(num(p) for p in points), n))

if __name__ == "__main__":
    main()
