#!/usr/bin/env python3
"""Writes tests/data/integer_factor_cases.txt: integers of 10 to 20 digits whose
factors lie beyond trial division's reach (primes, squares and cubes of
primes, products of two or three large primes, some with small factors
beside them, around 2^64), each with its factorisation by sympy's factorint.

    python3 tools/gen_integer_factor_cases.py > tests/data/integer_factor_cases.txt

Each line is "n ; factors", the factors ascending as factor() shows them,
with * for the multiplication sign and p^k for a repeated prime. The
numbers come from a fixed seed, so the file is reproducible (python3-sympy).
"""
import random

import sympy


def shown(n):
    parts = []
    for p, k in sorted(sympy.factorint(n).items()):
        parts.append(f"{p}^{k}" if k > 1 else str(p))
    return "*".join(parts)


def main():
    rng = random.Random(61)
    numbers = [
        2**61 - 1,                   # a Mersenne prime
        10**18 + 3,                  # a prime just above 10^18
        9999999999999999961,         # the largest 19-digit prime
        18446744073709551557,        # the largest prime below 2^64
        (10**9 + 7) * (10**9 + 9),   # two primes of 10 digits
        (2**31 - 1) * 4294967291,
        4294967279 * 4294967291,     # just below 2^64
        (10**9 + 7) ** 2,            # the square of a prime
        1000003**3,                  # the cube of a prime
        2**64 + 1,                   # 274177 times a 14-digit prime
        999999000001,                # a 12-digit prime
    ]
    for digits in (5, 7, 9):
        for _ in range(3):
            p = sympy.nextprime(rng.randrange(10 ** (digits - 1), 10**digits - 10**(digits - 1)))
            q = sympy.nextprime(rng.randrange(10 ** (18 - digits), 10 ** (19 - digits)))
            numbers.append(p * q)
    for _ in range(3):
        a, b, c = (sympy.nextprime(rng.randrange(10**5, 9 * 10**5)) for _ in range(3))
        numbers.append(a * b * c)
    for _ in range(3):
        small = rng.choice([2, 6, 12, 250, 32749])
        numbers.append(small * sympy.nextprime(rng.randrange(10**15, 9 * 10**15)))
    print(f"# Written by tools/gen_integer_factor_cases.py (sympy {sympy.__version__}).")
    for n in numbers:
        print(f"{n} ; {shown(n)}")


if __name__ == "__main__":
    main()
