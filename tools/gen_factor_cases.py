#!/usr/bin/env python3
"""Cases for the kernel's factorisation by trial division, and its table of
primes.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy, 1.11 or later; needed only to rerun this script) lists the
primes below 32768 (sympy.primerange) and factors every integer
(sympy.factorint). The kernel never sees sympy: the table is the oracle.

The integers run up to 10^12: 1 to 200, primes of every size (bytes, the
table's range, just beyond the table, up to the largest prime below 10^12),
prime powers (among them squares of primes beyond the table, which only the
search past the table finds), products of two primes beyond the table,
products of a small number and a large prime, and random composites.

Lines:
    P p1 p2 ...          the primes below 32768, twenty a line, in order
    F n p1^e1 p2^e2 ...  n's factorisation in increasing primes (none for 1)

Rerun (the output is deterministic):
    python3 tools/gen_factor_cases.py > tests/data/factor_cases.txt
"""

import random

import sympy

LIMIT = 10**12
TABLE_END = 32749


def main():
    rng = random.Random(20261214)
    primes = list(sympy.primerange(2, 32768))
    assert len(primes) == 3512 and primes[-1] == TABLE_END

    numbers = set(range(1, 201))
    numbers.update([360, 1024, 65536, 2**39, 3**25, 251**5, 257**4, 32749, 32771,
                    1000000007, 999999999989, 32749**2, 32771**2, 65537**2, 999983**2,
                    32749 * 32771, 2 * 499999999979])

    def prime_in(lo, hi):
        return sympy.randprime(lo, hi)

    for lo, hi, count in [(2, 256, 10), (256, 32768, 20), (32768, 10**6, 20),
                          (10**6, 10**9, 20), (10**9, LIMIT, 20)]:
        for _ in range(count):
            numbers.add(prime_in(lo, hi))
    for _ in range(30):  # prime powers
        p = rng.choice([rng.choice(primes), prime_in(32768, 10**6)])
        k = rng.randint(2, 40)
        while p**k > LIMIT:
            k -= 1
        if k >= 2:
            numbers.add(p**k)
    for _ in range(40):  # two primes beyond the table
        p = prime_in(32768, 10**6)
        q = prime_in(32768, LIMIT // p)
        numbers.add(p * q)
    for _ in range(30):  # a small number times a large prime
        a = rng.randint(2, 5000)
        numbers.add(a * prime_in(10**6, LIMIT // a))
    for _ in range(100):
        numbers.add(rng.randint(2, LIMIT))

    for i in range(0, len(primes), 20):
        print("P " + " ".join(str(p) for p in primes[i:i + 20]))
    for n in sorted(numbers):
        assert 1 <= n <= LIMIT
        parts = [f"{p}^{e}" for p, e in sorted(sympy.factorint(n).items())]
        print(" ".join(["F", str(n)] + parts))


if __name__ == "__main__":
    main()
