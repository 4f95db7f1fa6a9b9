#!/usr/bin/env python3
"""Cases for the plot library's numeric limits, derivatives, roots and
extrema of test functions.

How the expected values are made, independently of the C++ code: mpmath
(python3-mpmath; needed only to rerun this script) at 30 digits.
  deriv    mpmath.diff(f, t, n); a derivative that mpmath's one-sided
           differences (direction -1 and +1) do not agree on, or that one
           side cannot reach (a complex or failing value), is Undefined
  limit    mpmath.limit(f, t) from the side asked (both sides must agree);
           a point where f has a finite value gives that value
  root     the first root in the interval: mpmath.findroot from a start
           just beyond the first sign change (or touching point) that a fine
           scan of the interval finds; "none" when there is none
  extremum mpmath.findroot on f' from the best interior candidate of a fine
           scan; 2 for an interior extremum, 1 with the better end otherwise
The test functions are named as the C++ tests name them.

Lines (TOL: the accuracy the test asks for, relative to the value when that
is above 1; a second derivative is the quotient of first derivatives that
carry about 1e-10 of rounding, taken over steps from 1e-4 down, so it is
asked for only 1e-4; a root where the function only touches zero is found
where its value falls below the y tolerance, about the root of that away):
    deriv FUNC T N VALUE TOL              (VALUE may be Undefined)
    limit FUNC T SIDE VALUE TOL
    root FUNC LO HI XTOL YTOL ROOT TOL    (ROOT may be none)
    extremum FUNC LO HI SENSE XTOL T RESULT TOL

Rerun (the output is deterministic):
    python3 tools/gen_plot_limit_cases.py > tests/data/plot/limit_cases.txt
"""
import mpmath

mpmath.mp.dps = 30

FUNCTIONS = {
    "sq": lambda x: x**2,
    "cube": lambda x: x**3,
    "recip": lambda x: 1 / x,
    "sqrt": lambda x: mpmath.sqrt(x),
    "abs": lambda x: abs(x),
    "sin": mpmath.sin,
    "cos": mpmath.cos,
    "exp": mpmath.exp,
    "ln": mpmath.log,
    "poly": lambda x: x**3 - 2 * x - 5,
    "disc": lambda x: mpmath.sqrt(1 - x * x),
    "sinc": lambda x: mpmath.sin(x) / x,
    "gap": lambda x: (x * x - 1) / (x - 1),
    "sqm2": lambda x: (x - 2) ** 2,
    "sqm1p": lambda x: (x - 1) ** 2 + mpmath.mpf("0.001"),
}


def num(x):
    return mpmath.nstr(x, 20, min_fixed=-3, max_fixed=3).replace("e", "E")


def real_or_none(v):
    if isinstance(v, mpmath.mpc):
        if abs(v.imag) > mpmath.mpf("1e-20"):
            return None
        v = v.real
    if not mpmath.isfinite(v):
        return None
    return v


def deriv(name, t, n, tol="1e-8"):
    f = FUNCTIONS[name]
    t = mpmath.mpf(t)
    try:
        sides = [real_or_none(mpmath.diff(f, t, n, direction=d)) for d in (-1, 1)]
    except (ValueError, ZeroDivisionError):
        sides = [None]
    if None in sides or abs(sides[0] - sides[1]) > mpmath.mpf("1e-6"):
        value = "Undefined"
    else:
        value = num(mpmath.diff(f, t, n))
    return "deriv %s %s %d %s %s" % (name, mpmath.nstr(t, 15), n, value, tol)


def limit(name, t, side, tol="1e-8"):
    f = FUNCTIONS[name]
    t = mpmath.mpf(t)
    try:
        direct = real_or_none(f(t))
    except (ValueError, ZeroDivisionError):
        direct = None
    if direct is not None:
        value = direct
    else:
        sides = [-1, 1] if side == 0 else [side]
        values = [real_or_none(mpmath.limit(f, t, direction=d)) for d in sides]
        assert None not in values and max(values) - min(values) < mpmath.mpf("1e-12")
        value = values[0]
    return "limit %s %s %d %s %s" % (name, mpmath.nstr(t, 15), side, num(value), tol)


def first_root(name, lo, hi):
    f = FUNCTIONS[name]
    lo, hi = mpmath.mpf(lo), mpmath.mpf(hi)
    steps = 20000
    prev_x, prev = None, None
    for i in range(steps + 1):
        x = lo + (hi - lo) * i / steps
        v = real_or_none(f(x)) if x >= lo else None
        if v is None:
            prev_x, prev = None, None
            continue
        if v == 0:
            return x
        if prev is not None and prev * v < 0:
            return mpmath.findroot(f, (prev_x, x), solver="anderson")
        if prev is not None and abs(v) < mpmath.mpf("1e-3"):
            # A touching root: the derivative's sign change.
            d = lambda y: mpmath.diff(f, y)
            if d(prev_x) * d(x + (hi - lo) / steps) < 0:
                r = mpmath.findroot(d, (prev_x, x + (hi - lo) / steps), solver="anderson")
                if abs(f(r)) < mpmath.mpf("1e-20"):
                    return r
        prev_x, prev = x, v
    return None


def root(name, lo, hi, xtol, ytol, tol):
    r = first_root(name, lo, hi)
    value = "none" if r is None else num(r)
    return "root %s %s %s %s %s %s %s" % (name, lo, hi, xtol, ytol, value, tol)


def extremum(name, lo, hi, sense, xtol, tol):
    f = FUNCTIONS[name]
    lo, hi = mpmath.mpf(lo), mpmath.mpf(hi)
    steps = 20000
    xs = [lo + (hi - lo) * i / steps for i in range(steps + 1)]
    vs = [real_or_none(f(x)) for x in xs]
    vs = [None if v is None else sense * v for v in vs]
    best = None
    for i in range(1, steps):
        if None in (vs[i - 1], vs[i], vs[i + 1]):
            continue
        if vs[i] > vs[i - 1] and vs[i] > vs[i + 1] and (best is None or vs[i] > vs[best]):
            best = i
    if best is None:
        t = lo if vs[0] >= vs[-1] else hi
        result = 1
    else:
        t = mpmath.findroot(lambda y: mpmath.diff(f, y), xs[best])
        result = 2
    return "extremum %s %s %s %d %s %s %d %s" % (name, mpmath.nstr(lo, 15), mpmath.nstr(hi, 15),
                                                 sense, xtol, num(t), result, tol)


def main():
    lines = [
        deriv("sq", 1, 1),
        deriv("cube", 1, 1),
        deriv("cube", 1, 2, "1e-4"),
        deriv("sin", 1, 1),
        deriv("sin", 1, 2, "1e-4"),
        deriv("cos", "0.3", 1),
        deriv("exp", "0.5", 1),
        deriv("exp", "0.5", 2, "1e-4"),
        deriv("ln", 2, 2, "1e-4"),
        deriv("ln", 2, 1),
        deriv("sqrt", 4, 1),
        deriv("recip", 2, 1),
        deriv("poly", 2, 1),
        deriv("disc", "0.5", 1),
        deriv("sqrt", 0, 1),
        deriv("abs", 0, 1),
        deriv("abs", "0.25", 1),
        limit("sinc", 0, 0),
        limit("sinc", 0, -1),
        limit("sinc", 0, 1),
        limit("gap", 1, 0),
        limit("sin", 1, 0),
        root("sin", 1, 10, "1e-12", "1e-10", "1e-10"),
        root("sin", -10, 10, "2e-5", "1e-10", "2e-5"),
        root("cos", 0, 3, "1e-12", "1e-10", "1e-10"),
        root("poly", 0, 5, "5e-6", "1e-10", "5e-6"),
        root("ln", -1, 5, "1e-10", "1e-10", "1e-9"),
        root("sqm2", 0, 4.5, "4.5e-6", "1e-10", "1e-4"),
        root("sqm1p", 0, 3, "3e-6", "1e-10", "0"),
        extremum("sin", 0, 3, 1, "1e-7", "2e-7"),
        extremum("poly", 0, 3, -1, "1e-7", "2e-7"),
        extremum("poly", -2, 2, 1, "1e-7", "2e-7"),
        extremum("disc", -5, 5, 1, "1e-7", "2e-6"),
        extremum("exp", 0, 1, 1, "1e-7", "0"),
        extremum("exp", 0, 1, -1, "1e-7", "0"),
    ]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
