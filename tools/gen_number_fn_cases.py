#!/usr/bin/env python3
"""Writes tests/data/number_fn_cases.txt: typed calls of mod, fRound, sRound,
the factorial, nCr and nPr with their exact results, from independent
models:

- mod: Python's fractions and % (the remainder takes the modulus's sign);
- fRound and sRound: Python's decimal with ROUND_HALF_UP (half away from
  zero) on the exact value, then written as a reduced fraction;
- n!, nCr and nPr: sympy's factorial and binomial (nPr as n!/(n-r)!).

Each line: the typed text and the expected result text, separated by " | ".
The cases are drawn from a fixed seed so the table is stable.

Run: python3 tools/gen_number_fn_cases.py > tests/data/number_fn_cases.txt
"""

import random
from decimal import ROUND_HALF_UP, Decimal, localcontext
from fractions import Fraction

import sympy

random.seed(20261215)


def text(q):
    q = Fraction(q)
    return str(q.numerator) if q.denominator == 1 else f"{q.numerator}/{q.denominator}"


def typed(q):
    q = Fraction(q)
    return text(q) if q >= 0 else f"-{text(-q)}"


def round_half_up(q, quantum):
    with localcontext() as ctx:
        ctx.prec = 200
        value = Decimal(q.numerator) / Decimal(q.denominator)
        return Fraction(value.quantize(quantum, rounding=ROUND_HALF_UP))


def fround(q, n):
    return round_half_up(q, Decimal(1).scaleb(-n))


def sround(q, n):
    if q == 0 or n == 0:
        return q
    with localcontext() as ctx:
        ctx.prec = 200
        e = (Decimal(abs(q.numerator)) / Decimal(q.denominator)).adjusted()
    return round_half_up(q, Decimal(1).scaleb(e + 1 - n))


def rational():
    den = random.choice([1, 2, 3, 4, 7, 8, 10, 16, 25, 125, 1000, 999])
    return Fraction(random.randint(-100000, 100000), den)


def main():
    print("# typed | result (tools/gen_number_fn_cases.py)")
    for _ in range(30):
        a, m = rational(), rational()
        if m == 0:
            continue
        print(f"mod({typed(a)},{typed(m)}) | {typed(a % m)}")
    for _ in range(30):
        q, n = rational(), random.randint(0, 9)
        r = fround(q, n)
        print(f"fRound({typed(q)},{n}) | {typed(r)}")
    for _ in range(30):
        q, n = rational(), random.randint(0, 9)
        r = sround(q, n)
        print(f"sRound({typed(q)},{n}) | {typed(r)}")
    for n in (0, 1, 7, 20, 50, 100, 170, 171):
        print(f"{n}! | {sympy.factorial(n)}")
    for _ in range(12):
        n = random.randint(0, 60)
        r = random.randint(0, n)
        print(f"nCr({n},{r}) | {sympy.binomial(n, r)}")
        print(f"nPr({n},{r}) | {sympy.factorial(n) // sympy.factorial(n - r)}")


if __name__ == "__main__":
    main()
