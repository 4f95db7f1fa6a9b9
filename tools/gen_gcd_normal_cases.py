#!/usr/bin/env python3
"""Cases for the form of gcd and lcm results of polynomials in x, y and z.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy from Debian; the committed table was written with sympy 1.14)
clears each operand's denominators (multiplies it by the least common
denominator of its coefficients), takes gcd and lcm over the integers and
puts the gcd's sign right:

- The calculator reads two polynomials in their first common variable, in
  its order of names: z before y before x. The gcd's leading coefficient in
  that variable is made positive. So gcd(3x^2-21xy+30y^2, x^2-6xy-x+5y^2+5y),
  read in y, is -x+5y.
- The integer content of the cleared operands stays in the gcd (2x for 6x^2
  and 4x); their denominators do not (x+1 for x^2/2-1/2 and x+1).

Only pairs whose gcd has a numeric leading coefficient in that variable (or
is a number) are kept, so the sign is fixed by the rule above. The lcm's sign
follows the operands' own, and the test compares it up to sign.

Each pair is A = F * G and B = F * H with random F, G and H of small integer
coefficients in two or three of x, y, z, some of them divided by 2, 3 or 6;
F = 1 (coprime pairs) and an integer F (a common content only) are among
them, and a few pairs are written by hand.

Lines (fields separated by " ; "), in the calculator's typed syntax:
    A ; B ; gcd(A, B) ; lcm(A, B) up to sign

Rerun (the output is deterministic):
    python3 tools/gen_gcd_normal_cases.py > tests/data/gcd_normal_cases.txt
"""

import random
from functools import reduce

import sympy

x, y, z = sympy.symbols("x y z")
GENS = (x, y, z)
# The calculator's order of the one-letter coordinate names.
ORDER = (z, y, x)


def text(expr):
    p = sympy.Poly(sympy.expand(expr), *GENS, domain="QQ")
    if p.is_zero:
        return "0"
    out = ""
    for monom, c in p.terms():
        c = sympy.Rational(c)
        sign = "-" if c < 0 else "+"
        c = abs(c)
        factors = []
        for g, e in zip(GENS, monom):
            if e == 1:
                factors.append(str(g))
            elif e > 1:
                factors.append("%s^%d" % (g, e))
        if c != 1 or not factors:
            factors.insert(0, str(c))
        out += sign + "*".join(factors)
    return out[1:] if out[0] == "+" else out


def cleared(expr):
    p = sympy.Poly(sympy.expand(expr), *GENS, domain="QQ")
    lcd = reduce(sympy.ilcm, (sympy.Rational(c).q for c in p.coeffs()), 1)
    return sympy.expand(expr * lcd)


def main_variable(a, b):
    va = sympy.expand(a).free_symbols
    vb = sympy.expand(b).free_symbols
    for v in ORDER:
        if v in va and v in vb:
            return v
    return None


def expected(a, b):
    """The gcd in the calculator's form and the lcm, or None to skip."""
    ca, cb = cleared(a), cleared(b)
    g = sympy.gcd(ca, cb)
    l = sympy.lcm(ca, cb)
    if g.is_number:
        return abs(g), l
    v = main_variable(a, b)
    if v is None or sympy.degree(g, v) < 1:
        return None
    lead = sympy.Poly(g, v).LC()
    if not lead.is_number:
        return None
    return (g if lead > 0 else -g), l


def random_poly(rng, gens, max_deg):
    while True:
        terms = 0
        for _ in range(rng.randint(2, 4)):
            mon = 1
            deg = rng.randint(0, max_deg)
            for _ in range(deg):
                mon *= rng.choice(gens)
            terms += rng.randint(-9, 9) * mon
        terms = sympy.expand(terms)
        if terms != 0 and not terms.is_number:
            return terms


HAND = [
    ("3*x^2-21*x*y+30*y^2", "x^2-6*x*y-x+5*y^2+5*y"),
    ("x^2/2-1/2", "x+1"),
    ("6*x^2", "4*x"),
    ("x^2-1", "x^2+2*x+1"),
    ("2*x-10*y", "3*x-15*y"),
    ("y^2-25*x^2", "y-5*x"),
    ("x*y/2+y/2", "x^2-1"),
    ("x/2", "x/3"),
    ("3*x/2", "5*x/3"),
    ("z*x-z*y", "x^2-y^2"),
]


def main():
    rng = random.Random(104)
    lines = []
    for a_text, b_text in HAND:
        a, b = sympy.sympify(a_text.replace("^", "**")), sympy.sympify(b_text.replace("^", "**"))
        g, l = expected(a, b)
        lines.append(" ; ".join([a_text, b_text, text(g), text(l)]))
    made = 0
    while made < 80:
        gens = (x, y) if made % 2 == 0 else (x, y, z)
        kind = made % 5
        f = random_poly(rng, gens, 2)
        g = random_poly(rng, gens, 2)
        h = random_poly(rng, gens, 2)
        if kind == 1:
            f = sympy.Integer(1)
        elif kind == 2:
            f = sympy.Integer(rng.choice([2, 3, -4, 6]))
        a, b = sympy.expand(f * g), sympy.expand(f * h)
        if kind == 3:
            a = a / rng.choice([2, 3, 6])
        elif kind == 4:
            b = b / rng.choice([2, 3, 6])
        if sympy.expand(a).is_number or sympy.expand(b).is_number:
            continue
        result = expected(a, b)
        if result is None:
            continue
        made += 1
        lines.append(" ; ".join([text(a), text(b), text(result[0]), text(result[1])]))
    print("# Written by tools/gen_gcd_normal_cases.py (sympy %s)." % sympy.__version__)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
