#!/usr/bin/env python3
"""The 40 polynomials of the factoring benchmark (bench/algebra/solve/factor.cpp,
timed beside sympy by tools/bench_sympy_factor.py): x^n - 1 and x^n + 1,
Swinnerton-Dyer polynomials (irreducible, with many small factors modulo
every prime), products of random irreducibles of degree 30 to 60, and three
polynomials in two variables.

tests/data/factor_bench_cases.txt, one polynomial a line in typed syntax
("^" for powers, "*" for products), expanded.

Rerun (the output is deterministic):
    python3 tools/gen_factor_bench_cases.py
"""

import random

import sympy
from sympy import Poly, symbols

X, Y = symbols("x y")
OUT = "tests/data/factor_bench_cases.txt"


def typed(e):
    return str(sympy.expand(e)).replace("**", "^").replace(" ", "")


def swinnerton_dyer(n):
    primes = list(sympy.primerange(2, 100))[:n]
    roots = [sympy.sqrt(p) for p in primes]
    p = 1
    for signs in range(2 ** n):
        r = sum(roots[i] * (1 if (signs >> i) & 1 else -1) for i in range(n))
        p *= X - r
    return sympy.expand(p)


def random_irreducible(rng, d):
    while True:
        coeffs = [rng.randint(-9, 9) for _ in range(d + 1)]
        coeffs[0] = rng.choice([1, 2, 3, 5])
        p = Poly(coeffs, X)
        if p.is_irreducible:
            return p.as_expr()


def main():
    rng = random.Random(61)
    cases = [X**n - 1 for n in (12, 24, 30, 36, 48, 60)]
    cases += [X**n + 1 for n in (15, 30, 45)]
    cases += [swinnerton_dyer(n) for n in (2, 3, 4, 5)]
    while len(cases) < 37:
        target = rng.randint(30, 60)
        parts, total = [], 0
        while total < target:
            d = min(rng.choice([2, 3, 4, 5, 6, 8, 10, 12]), 60 - total)
            parts.append(random_irreducible(rng, d))
            total += d
        if total >= 30:
            cases.append(sympy.prod(parts))
    cases += [
        (X**3 * Y + 2 * X - Y**2 + 1) * (X**2 - 3 * Y**3 + X * Y + 2),
        (X**4 + X * Y**3 - 5) * (X * Y**2 + Y + 7) * (X - Y + 3),
        (X**5 * Y**2 - X**2 + 4 * Y) * (X**3 + Y**4 - 2 * X * Y - 1),
    ]
    with open(OUT, "w") as f:
        for c in cases:
            f.write(typed(c) + "\n")


if __name__ == "__main__":
    main()
