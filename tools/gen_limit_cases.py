#!/usr/bin/env python3
"""Limits and series expansions with their values, for the limit engine's
oracle test.

How the expected values are made, independently of the C++ code: sympy
(needed only to rerun this script; it was run with Debian's python3-sympy)
takes each limit with `limit` (one-sided where a direction is given, both
sides otherwise, where the two sides must agree) and each series with
`series`. Limits are written as decimal values to 20 digits, or as "inf",
"-inf", "undef" (sides that differ, zoo, nan) or "osc" (AccumBounds, an
oscillating quantity). Series are written coefficient by coefficient in
powers of (x - a), each coefficient as a decimal value to 20 digits.

Lines:
    L|<typed expression>|<typed point>|<direction 0, 1 or -1>|<value>
    S|<typed expression>|<typed point>|<order>|<exponent>:<coefficient>;...

Typed text uses the notation of the test fixtures: {EE02} e, {EE05}
infinity, {EE50} the root sign, {EE92} the multiplication sign. Seeded, so
the output is deterministic.

Rerun:
    python3 tools/gen_limit_cases.py > tests/data/limit_cases.txt
"""

import random

import sympy
from sympy import (E, AccumBounds, Rational, atan, cos, cosh, exp, limit, ln, nan, oo,
                   series, sin, sinh, sqrt, symbols, tan, zoo)

x, h = symbols("x h")

LIMITS = 150
SERIES = 100


def r(rng, lo=1, hi=5):
    return rng.randint(lo, hi)


def limit_case(rng):
    k, m, n = r(rng), r(rng), r(rng, 1, 3)
    forms = [
        (f"sin({k}{{EE92}}x)/x", sin(k * x) / x, "0", 0, 0),
        (f"(1-cos({k}{{EE92}}x))/x^2", (1 - cos(k * x)) / x**2, "0", 0, 0),
        (f"({{EE02}}^({k}{{EE92}}x)-1)/x", (exp(k * x) - 1) / x, "0", 0, 0),
        (f"ln(1+{k}{{EE92}}x)/x", ln(1 + k * x) / x, "0", 0, 0),
        (f"tan({k}{{EE92}}x)/x", tan(k * x) / x, "0", 0, 0),
        (f"({k}{{EE92}}x^2+{m})/({m}{{EE92}}x^2+x)", (k * x**2 + m) / (m * x**2 + x), "{EE05}", oo, 0),
        (f"({k}{{EE92}}x^3+1)/(x^2+{m})", (k * x**3 + 1) / (x**2 + m), "{EE05}", oo, 0),
        (f"({k}{{EE92}}x+1)/(x^2+{m})", (k * x + 1) / (x**2 + m), "{EE05}", oo, 0),
        (f"x^{n}{{EE92}}{{EE02}}^(-x)", x**n * exp(-x), "{EE05}", oo, 0),
        (f"ln(x)/x^{n}", ln(x) / x**n, "{EE05}", oo, 0),
        (f"x^{n}{{EE92}}ln(x)", x**n * ln(x), "0", 0, 1),
        (f"(1+{k}/x)^x", (1 + Rational(k) / x) ** x, "{EE05}", oo, 0),
        (f"{{EE50}}(x^2+{k}{{EE92}}x)-x", sqrt(x**2 + k * x) - x, "{EE05}", oo, 0),
        (f"x^2-{k}{{EE92}}x+{m}", x**2 - k * x + m, str(m), m, 0),
        (f"1/(x-{k})", 1 / (x - k), str(k), k, 1),
        (f"1/(x-{k})", 1 / (x - k), str(k), k, -1),
        (f"1/(x-{k})^2", 1 / (x - k) ** 2, str(k), k, 0),
        (f"abs(x-{k})/(x-{k})", sympy.Abs(x - k) / (x - k), str(k), k, 1),
        (f"abs(x-{k})/(x-{k})", sympy.Abs(x - k) / (x - k), str(k), k, -1),
        (f"{{EE02}}^({k}{{EE92}}x)/x^{n}", exp(k * x) / x**n, "{EE05}", oo, 0),
        (f"(x^2-{k * k})/(x-{k})", (x**2 - k * k) / (x - k), str(k), k, 0),
        (f"sin(x)/({k}{{EE92}}x+x^2)", sin(x) / (k * x + x**2), "0", 0, 0),
        (f"x{{EE92}}sin(1/x)", x * sin(1 / x), "{EE05}", oo, 0),
        (f"({{EE02}}^x-1-x)/x^2", (exp(x) - 1 - x) / x**2, "0", 0, 0),
        (f"(x^3-{k}{{EE92}}x)/({m}{{EE92}}x^3+2)", (x**3 - k * x) / (m * x**3 + 2), "-{EE05}", -oo, 0),
    ]
    return rng.choice(forms)


def limit_value(expr, point, direction):
    if direction == 0 and point not in (oo, -oo):
        a = limit(expr, x, point, "+")
        b = limit(expr, x, point, "-")
        if a != b:
            return "undef"
        v = a
    elif direction == 0:
        v = limit(expr, x, point)
    else:
        v = limit(expr, x, point, "+" if direction > 0 else "-")
    if isinstance(v, AccumBounds):
        return "osc"
    if v in (zoo, nan):
        return "undef"
    if v == oo:
        return "inf"
    if v == -oo:
        return "-inf"
    return sympy.N(v, 20).__str__()


def series_case(rng):
    k = r(rng, 1, 3)
    p, q = rng.choice([(1, 2), (-1, 2), (1, 3), (3, 2), (-2, 1)])
    forms = [
        (f"sin({k}{{EE92}}x)", sin(k * x), 0),
        (f"cos({k}{{EE92}}x)", cos(k * x), 0),
        (f"{{EE02}}^({k}{{EE92}}x)", exp(k * x), 0),
        (f"ln(1+{k}{{EE92}}x)", ln(1 + k * x), 0),
        (f"(1+x)^({p}/{q})", (1 + x) ** Rational(p, q), 0),
        (f"1/(1-{k}{{EE92}}x)", 1 / (1 - k * x), 0),
        (f"sinh({k}{{EE92}}x)", sinh(k * x), 0),
        (f"cosh({k}{{EE92}}x)", cosh(k * x), 0),
        (f"tan{{EDFC}}({k}{{EE92}}x)", atan(k * x), 0),
        (f"{{EE02}}^x{{EE92}}sin(x)", exp(x) * sin(x), 0),
        (f"tan(x)", tan(x), 0),
        (f"{{EE02}}^x", exp(x), k),
        (f"ln(x)", ln(x), k),
        (f"x^3-{k}{{EE92}}x", x**3 - k * x, k),
        (f"{{EE02}}^(sin(x))", exp(sin(x)), 0),
        (f"cos(x)/(1+x)", cos(x) / (1 + x), 0),
    ]
    text, expr, a = rng.choice(forms)
    return text, expr, a, rng.randint(2, 6)


def series_terms(expr, a, order):
    s = series(expr.subs(x, a + h), h, 0, order + 1).removeO()
    s = sympy.expand(s)
    out = []
    for e in range(order, -1, -1):
        c = s.coeff(h, e)
        if c != 0:
            out.append(f"{e}:{sympy.N(c, 20)}")
    return ";".join(out)


def main():
    rng = random.Random(1130)
    print("# Limits and series by tools/gen_limit_cases.py (sympy limit, series).")
    seen = set()
    count = 0
    while count < LIMITS:
        text, expr, ptext, point, direction = limit_case(rng)
        if (text, direction, ptext) in seen:
            # Repeats are fine once the templates run out of new parameters.
            if rng.random() < 0.8:
                continue
        seen.add((text, direction, ptext))
        print(f"L|{text}|{ptext}|{direction}|{limit_value(expr, point, direction)}")
        count += 1
    for _ in range(SERIES):
        text, expr, a, order = series_case(rng)
        print(f"S|{text}|{a}|{order}|{series_terms(expr, a, order)}")


if __name__ == "__main__":
    main()
