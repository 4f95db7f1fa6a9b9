#!/usr/bin/env python3
"""Cases for the kernel's polynomial gcd and pseudo-division.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy; the committed table was written with sympy 1.14, and 1.11
gives the same table: gcd, prem and pdiv over the integers have not changed
between them) computes gcd(A, B), prem(A, B, x) and pdiv(A, B, x). The
kernel never sees sympy: the table is the oracle.

Each pair shares a random factor: A = F * G and B = F * H with F, G and H
random polynomials with small integer coefficients, in x alone or in x and y.
F = 1 (coprime pairs), G = 1 (B a multiple of A) and an integer F (a common
content only) are among them. A has at least B's degree in x.

Lines (fields separated by blanks):
    V A B G R Q S
V is "x" or "xy"; A, B the operands; G = gcd(A, B); R = prem(A, B, x);
Q and S the quotient and remainder of pdiv(A, B, x), so that
lc(B)^(deg A - deg B + 1) * A = Q * B + S. A polynomial is written as its
terms c/i/j (c * x^i * y^j) joined by ";", or 0. The gcd's sign is sympy's;
the test compares up to sign.

Rerun (the output is deterministic):
    python3 tools/gen_poly_gcd_cases.py > tests/data/poly_gcd_cases.txt
"""

import random

import sympy

x, y = sympy.symbols("x y")


def random_poly(rng, two_vars, max_deg, allow_const=False):
    while True:
        terms = 0
        for i in range(max_deg + 1):
            for j in range((max_deg + 1) if two_vars else 1):
                if i + j > max_deg or rng.random() < 0.35:
                    continue
                terms += rng.randint(-9, 9) * x**i * y**j
        p = sympy.Poly(terms, x, y)
        if p.is_zero:
            continue
        if not allow_const and p.degree(x) < 1:
            continue
        return sympy.expand(terms)


def write(expr):
    p = sympy.Poly(sympy.expand(expr), x, y)
    if p.is_zero:
        return "0"
    return ";".join(f"{c}/{i}/{j}" for (i, j), c in p.terms())


def case(a, b, two_vars):
    a = sympy.expand(a)
    b = sympy.expand(b)
    if sympy.degree(a, x) < sympy.degree(b, x):
        a, b = b, a
    g = sympy.gcd(a, b)
    r = sympy.prem(a, b, x)
    q, s = sympy.pdiv(a, b, x)
    v = "xy" if two_vars else "x"
    return " ".join([v, write(a), write(b), write(g), write(r), write(q), write(s)])


def main():
    rng = random.Random(54)
    lines = []
    for two_vars, count, deg in ((False, 36, 3), (True, 20, 2)):
        for n in range(count):
            kind = n % 6
            f = random_poly(rng, two_vars, deg)
            g = random_poly(rng, two_vars, deg)
            h = random_poly(rng, two_vars, deg)
            if kind == 1:
                f = sympy.Integer(1)
            elif kind == 2:
                g = sympy.Integer(rng.choice([1, -1, 2, -3]))
            elif kind == 3:
                f = sympy.Integer(rng.choice([2, 3, 6, -4]))
            elif kind == 4:
                f = f * f
            lines.append(case(f * g, f * h, two_vars))
    print("# Written by tools/gen_poly_gcd_cases.py (sympy %s)." % sympy.__version__)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
