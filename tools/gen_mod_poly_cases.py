#!/usr/bin/env python3
"""Cases for the kernel's term lists modulo a prime.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy) works in Poly(..., modulus=p) and computes the quotient and
remainder (div), the monic gcd (gcd, made monic) and the derivative (diff).
The committed table was written with sympy 1.14; the operations used here
are the same in sympy 1.11 (modular Poly division, gcd and diff have not
changed between them). The kernel never sees sympy: the table is the oracle.
Extended gcds are not tabled: the test checks their identity s a + t b = g
modulo p on these same pairs.

Each case draws a prime p from a few small ones and two random polynomials
A and B in x with coefficients in 0 .. p-1; a third of the pairs share a
random factor, so that gcds of positive degree come up, and some A have a
lower degree than B. B is never 0 modulo p.

Lines (fields separated by blanks):
    p A B Q R G D
with A = Q B + R (deg R < deg B), G = the monic gcd of A and B, D = dA/dx,
all modulo p with coefficients in 0 .. p-1. A polynomial is written as its
terms c/n (c * x^n) joined by ";" in decreasing degree, or 0.

Rerun (the output is deterministic):
    python3 tools/gen_mod_poly_cases.py > tests/data/mod_poly_cases.txt
"""

import random

import sympy

x = sympy.symbols("x")
PRIMES = [2, 3, 5, 7, 11, 13, 101, 32003]


def random_poly(rng, p, max_deg, nonzero=True):
    while True:
        deg = rng.randint(0, max_deg)
        coeffs = [rng.randrange(p) for _ in range(deg + 1)]
        poly = sympy.Poly(coeffs, x, modulus=p)
        if nonzero and poly.is_zero:
            continue
        return poly


def write(poly):
    if poly.is_zero:
        return "0"
    terms = []
    for (n,), c in poly.terms():
        terms.append(f"{int(c) % poly.get_modulus()}/{n}")
    return ";".join(terms)


def main():
    rng = random.Random(60128)
    print(f"# Written by tools/gen_mod_poly_cases.py (sympy {sympy.__version__}).")
    for i in range(150):
        p = PRIMES[i % len(PRIMES)]
        a = random_poly(rng, p, 9, nonzero=False)
        b = random_poly(rng, p, 6)
        if i % 3 == 0:
            f = random_poly(rng, p, 3)
            a = a * f
            b = b * f
        q, r = a.div(b)
        g = a.gcd(b)
        if not g.is_zero:
            g = g.monic()
        d = a.diff(x)
        print(p, *(write(t) for t in (a, b, q, r, g, d)))


if __name__ == "__main__":
    main()
