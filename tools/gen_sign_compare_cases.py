#!/usr/bin/env python3
"""Signs and orders of numeric constant expressions, for the equation
library's sign and comparison services.

How the expected answers are made, independently of the C++ code: mpmath
(python3-mpmath; needed only to rerun this script) values each expression at
30 significant digits. The kernel decides from its own 15-digit decimal
approximation, so a case whose true value (or difference) is below 1E-12 in
magnitude is marked "near": there the test accepts 0 or undecided (3) as well
as the true answer, never the opposite strict one.

The expressions are sums of two or three terms, each a rational, a square
root of a rational, pi, e, ln of a rational or sin of a rational (radians),
alone or times a rational coefficient; 300 of them come from a seeded random
generator, and a few hand-made ones sit on or next to equalities (sqrt(2)
sqrt(3) against sqrt(6), pi against 355/113, 1/3 against its 15-digit
decimal).

They are written in the tests' prefix notation (tests/support/tree_text.h).

Lines:
    sign EXPECTED NEAR EXPR          EXPECTED: 0 zero, 1 positive, 2 negative
    compare EXPECTED NEAR EXPR EXPR  EXPECTED: 0 equal, 1 greater, 2 smaller

Rerun (the output is deterministic):
    python3 tools/gen_sign_compare_cases.py > tests/data/sign_compare_cases.txt
"""

import random
from fractions import Fraction

import mpmath

mpmath.mp.dps = 30

NEAR = mpmath.mpf("1e-12")
RANDOM_COUNT = 300


def rational_text(r):
    if r.denominator == 1:
        return str(r.numerator)
    return "rat(%d,%d)" % (r.numerator, r.denominator)


def rational_value(r):
    return mpmath.mpf(r.numerator) / r.denominator


def random_rational(rng, positive=False):
    q = rng.choice([1, 1, 2, 3, 4, 5, 7, 9, 11])
    p = rng.randint(1, 40)
    if not positive and rng.random() < 0.4:
        p = -p
    return Fraction(p, q)


def random_atom(rng):
    """(text, value) of one atom."""
    kind = rng.choice(["rational", "sqrt", "pi", "e", "ln", "sin"])
    if kind == "rational":
        r = random_rational(rng)
        return rational_text(r), rational_value(r)
    if kind == "sqrt":
        r = random_rational(rng, positive=True)
        if r.denominator == 1 and int(mpmath.sqrt(r.numerator)) ** 2 == r.numerator:
            r += 1  # keep a true radical
        return "pow(%s,rat(1,2))" % rational_text(r), mpmath.sqrt(rational_value(r))
    if kind == "pi":
        return "pi", +mpmath.pi
    if kind == "e":
        return "e", +mpmath.e
    if kind == "ln":
        r = random_rational(rng, positive=True)
        if r == 1:
            r = Fraction(3, 2)
        return "ln(%s)" % rational_text(r), mpmath.log(rational_value(r))
    r = random_rational(rng)
    return "sin(%s)" % rational_text(r), mpmath.sin(rational_value(r))


def random_term(rng):
    text, value = random_atom(rng)
    if rng.random() < 0.5 and not text.lstrip("-").isdigit() and not text.startswith("rat("):
        c = random_rational(rng)
        if c != 1:
            return "times(%s,%s)" % (rational_text(c), text), rational_value(c) * value
    return text, value


def random_expression(rng):
    terms = [random_term(rng) for _ in range(rng.choice([2, 2, 3]))]
    return "plus(%s)" % ",".join(t for t, _ in terms), sum(v for _, v in terms)


def order(difference):
    if difference == 0:
        return 0
    return 1 if difference > 0 else 2


def near(difference):
    return 1 if abs(difference) < NEAR else 0


# Hand-made cases on or next to an equality: (a, value of a, b, value of b).
SQRT2 = mpmath.sqrt(2)
SQRT3 = mpmath.sqrt(3)
TIES = [
    ("times(pow(2,rat(1,2)),pow(3,rat(1,2)))", SQRT2 * SQRT3, "pow(6,rat(1,2))", mpmath.sqrt(6)),
    ("plus(ln(2),ln(3))", mpmath.log(2) + mpmath.log(3), "ln(6)", mpmath.log(6)),
    ("rat(1,3)", mpmath.mpf(1) / 3, "0.333333333333333", mpmath.mpf("0.333333333333333")),
    ("pi", +mpmath.pi, "3.14159265358979", mpmath.mpf("3.14159265358979")),
    ("pi", +mpmath.pi, "rat(355,113)", mpmath.mpf(355) / 113),
    ("e", +mpmath.e, "rat(2721,1001)", mpmath.mpf(2721) / 1001),
    ("plus(1,1.0E-13)", 1 + mpmath.mpf("1e-13"), "1", mpmath.mpf(1)),
    ("times(2,sin(rat(1,2)))", 2 * mpmath.sin(mpmath.mpf(1) / 2),
     "plus(1,rat(-1,20),times(rat(-1,60),pi))", 1 - mpmath.mpf(1) / 20 - mpmath.pi / 60),
]

# Hand-made signs at or next to zero.
ZEROS = [
    ("plus(pi,-3.14159265358979)", mpmath.pi - mpmath.mpf("3.14159265358979")),
    ("plus(ln(6),times(-1,ln(2)),times(-1,ln(3)))", mpmath.mpf(0)),
    ("plus(pow(2,rat(1,2)),rat(-141421356237,100000000000))",
     SQRT2 - mpmath.mpf(141421356237) / 100000000000),
    ("plus(e,rat(-2721,1001))", mpmath.e - mpmath.mpf(2721) / 1001),
]


def main():
    rng = random.Random(49)
    expressions = [random_expression(rng) for _ in range(RANDOM_COUNT)]
    print("# Made by tools/gen_sign_compare_cases.py; see there.")
    for text, value in expressions + ZEROS:
        print("sign %d %d %s" % (order(value), near(value), text))
    pairs = list(zip(expressions, expressions[1:])) + [((a, va), (b, vb)) for a, va, b, vb in TIES]
    for (a, va), (b, vb) in pairs:
        print("compare %d %d %s %s" % (order(va - vb), near(va - vb), a, b))


if __name__ == "__main__":
    main()
