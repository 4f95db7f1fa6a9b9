#!/usr/bin/env python3
"""Cases for iFunc's primality test and ln(n choose k), and for the expansion
into partial fractions.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy; the version that wrote the tables is in their first lines)
gives isprime, factor_list and apart; Python's math.lgamma gives
ln(n choose k) = lgamma(n+1) - lgamma(k+1) - lgamma(n-k+1); fractions.Fraction
gives the exact values of N/D at rational points. The kernel never sees
sympy: the tables are the oracle.

tests/data/ifunc_cases.txt, lines of blank-separated fields:
    prime N 0|1            isprime(N), N below 10^10
    lnbinom N K VALUE      ln(N choose K) with 17 significant digits

tests/data/partial_fraction_cases.txt, one case a line:
    NUM DEN FACTORS TERMS POINTS
NUM and DEN are polynomials in x with integer coefficients, written dense
from the highest degree, coefficients joined by ",". FACTORS are DEN's
irreducible factors over the rationals as sympy's factor_list gives them,
each as its coefficients and "^" multiplicity, joined by ";". TERMS is the
number of terms of apart(NUM/DEN, x) that are proper fractions (the
polynomial part not counted). POINTS are x=p/q:value pairs, the exact value
of NUM/DEN there as p/q, joined by ";".

Rerun (the output is deterministic):
    python3 tools/gen_partial_fraction_cases.py
"""

import math
import random
from fractions import Fraction
from pathlib import Path

import sympy

X = sympy.Symbol("x")
DATA = Path(__file__).resolve().parent.parent / "tests" / "data"

# Irreducible factors the denominators are made of (coefficients from the
# highest degree).
FACTOR_POOL = [
    [1, 0],
    [1, 1],
    [1, -1],
    [1, 2],
    [2, 1],
    [1, -3],
    [3, -2],
    [1, 0, 1],
    [1, 1, 1],
    [1, 0, 2],
]
POINTS = [Fraction(1, 3), Fraction(5, 7), Fraction(-7, 2), Fraction(11, 5)]


def poly(coeffs):
    n = len(coeffs) - 1
    return sum(c * X ** (n - i) for i, c in enumerate(coeffs))


def dense(p):
    return ",".join(str(int(c)) for c in sympy.Poly(p, X).all_coeffs())


def value(coeffs, at):
    v = Fraction(0)
    for c in coeffs:
        v = v * at + c
    return v


def prime_lines(rng):
    numbers = set()
    numbers.update(rng.randrange(2, 10**4) for _ in range(120))
    numbers.update(rng.randrange(10**4, 10**8) for _ in range(80))
    numbers.update(sympy.randprime(10**8, 10**10) for _ in range(12))
    numbers.update(rng.randrange(10**8, 10**10) for _ in range(30))
    # Products of two primes beyond the 16-bit prime table.
    for _ in range(12):
        a = sympy.randprime(32768, 99000)
        b = sympy.randprime(a, 10**10 // a)
        numbers.add(a * b)
    numbers.update([1, 2, 3, 4, 32749, 32771, 32771**2, 65521 * 65519])
    return [f"prime {n} {int(sympy.isprime(n))}" for n in sorted(numbers)]


def lnbinom_lines():
    pairs = [(5, 2), (10, 0), (10, 10), (20, 7), (52, 5), (100, 50), (200, 3), (1000, 10),
             (49, 6), (30, 29)]
    lines = []
    for n, k in pairs:
        v = math.lgamma(n + 1) - math.lgamma(k + 1) - math.lgamma(n - k + 1)
        lines.append(f"lnbinom {n} {k} {v:.17g}")
    return lines


def fraction_case(rng):
    while True:
        chosen = rng.sample(FACTOR_POOL, rng.randint(1, 3))
        mults = [rng.randint(1, 3) for _ in chosen]
        den = sympy.expand(rng.choice([1, 1, 2, 3]) *
                           sympy.Mul(*[poly(f) ** m for f, m in zip(chosen, mults)]))
        degree = sympy.degree(den, X)
        if degree > 6:
            continue
        num_degree = rng.randint(0, degree + 1)
        num = poly([rng.randint(-5, 5) for _ in range(num_degree)] + [rng.choice([-3, -1, 1, 2, 4])])
        if sympy.gcd(num, den) != 1 or num == 0:
            continue
        content, factors = sympy.factor_list(den, X)
        apart = sympy.apart(num / den, X)
        terms = [t for t in sympy.Add.make_args(apart) if sympy.denom(sympy.together(t)).has(X)]
        num_c = [int(c) for c in sympy.Poly(num, X).all_coeffs()]
        den_c = [int(c) for c in sympy.Poly(den, X).all_coeffs()]
        points = []
        for p in POINTS:
            v = value(num_c, p) / value(den_c, p)
            points.append(f"{p.numerator}/{p.denominator}:{v.numerator}/{v.denominator}")
        factor_text = ";".join(f"{dense(f)}^{m}" for f, m in factors)
        return (f"{dense(num)} {dense(den)} {factor_text} {len(terms)} " + ";".join(points))


def main():
    rng = random.Random(63)
    sympy.core.random.seed(63)
    header = f"# Written by tools/gen_partial_fraction_cases.py (sympy {sympy.__version__})."
    (DATA / "ifunc_cases.txt").write_text(
        "\n".join([header] + prime_lines(rng) + lnbinom_lines()) + "\n")
    cases = [fraction_case(rng) for _ in range(40)]
    (DATA / "partial_fraction_cases.txt").write_text("\n".join([header] + cases) + "\n")


if __name__ == "__main__":
    main()
