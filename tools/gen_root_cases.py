#!/usr/bin/env python3
"""Values of exact roots n^(p/q) of positive integers, for the kernel's root
extraction.

How the expected values are made, independently of the C++ code: mpmath
(python3-mpmath; needed only to rerun this script) computes n^(p/q) at 30
significant digits. The kernel writes such a power as an integer (or
fraction) coefficient times powers of integers to unit fractions; the test
computes that form's decimal value and compares it with the table.

The cases: every n from 2 to 60 with the exponents 1/2, 1/3, 2/3, -1/2, 3/4,
-5/6 and 7/2, perfect powers with their roots, and some larger integers
with repeated prime factors.

Lines:
    n p q value

Rerun (the output is deterministic):
    python3 tools/gen_root_cases.py > tests/data/root_cases.txt
"""

import mpmath

mpmath.mp.dps = 30

EXPONENTS = [(1, 2), (1, 3), (2, 3), (-1, 2), (3, 4), (-5, 6), (7, 2)]


def cases():
    for n in range(2, 61):
        for p, q in EXPONENTS:
            yield n, p, q
    for base, k in [(2, 10), (3, 6), (5, 4), (7, 3), (12, 4), (30, 3)]:
        for p, q in [(1, k), (2, k), (-1, k)]:
            yield base**k, p, q
    for n in [720, 5040, 9973 * 9973, 2**7 * 3**5 * 5**3, 32749 * 4, 10**9]:
        for p, q in [(1, 2), (1, 3), (5, 7)]:
            yield n, p, q


def main():
    for n, p, q in cases():
        value = mpmath.power(mpmath.mpf(n), mpmath.mpf(p) / q)
        print(n, p, q, mpmath.nstr(value, 30, min_fixed=-1, max_fixed=-1).replace("e", "E"))


if __name__ == "__main__":
    main()
