#!/usr/bin/env python3
"""Key lists and the order the statistics list sort must put them in.

How the expected orders are made, independently of the C++ code: Python's
own sort with a key that states the order of the list sort: reals by value,
complex numbers by their modulus (computed with the decimal module at 40
digits), Undefined after every number, every number before every text,
texts byte by byte; descending is the exact reverse. Keys are distinct, so
each case has one answer. Reals next to complex numbers are non-negative
there: value and modulus then agree, and the order is a true order (reals
of both signs beside complex numbers are not: -5 < 3 < 4i < -5).

Lines, one case each:
    asc|desc KEY... = INDEX...
with KEY one of r:DECIMAL, c:DECIMAL,DECIMAL (real and imaginary part),
s:TEXT, u (Undefined), and INDEX the 0-based positions of the input keys
in sorted order.

Rerun (the output is deterministic):
    python3 tools/gen_stat_sort_cases.py > tests/data/stat_sort_cases.txt
"""

import random
from decimal import Decimal, getcontext

getcontext().prec = 40


def decimal_text(rng, low, high, places):
    value = Decimal(rng.randint(low * 10**places, high * 10**places)).scaleb(-places)
    return format(value.normalize(), "f")


def rank(key):
    kind = key[0]
    if kind == "r":
        return (0, Decimal(key[1]))
    if kind == "c":
        re, im = Decimal(key[1]), Decimal(key[2])
        return (0, (re * re + im * im).sqrt())
    if kind == "u":
        return (1, Decimal(0))
    return (2, key[1].encode())


def token(key):
    if key[0] == "r":
        return "r:" + key[1]
    if key[0] == "c":
        return "c:%s,%s" % (key[1], key[2])
    if key[0] == "u":
        return "u"
    return "s:" + key[1]


def distinct(keys):
    ranks = sorted(rank(k) for k in keys)
    for a, b in zip(ranks, ranks[1:]):
        if a[0] != b[0]:
            continue
        if a[0] == 2 and a[1] == b[1]:
            return False
        if a[0] == 0 and abs(a[1] - b[1]) <= Decimal("1e-6") * max(abs(a[1]), 1):
            return False
    return True


def real_keys(rng, n):
    keys = [("r", decimal_text(rng, -1000, 1000, rng.choice([0, 1, 3]))) for _ in range(n)]
    if n > 2 and rng.random() < 0.5:
        keys[rng.randrange(n)] = ("u",)
    for _ in range(rng.randint(0, n // 3)):
        word = "".join(rng.choice("abcxyzABC") for _ in range(rng.randint(1, 5)))
        keys[rng.randrange(n)] = ("s", word)
    return keys


def modulus_keys(rng, n):
    keys = []
    for _ in range(n):
        if rng.random() < 0.5:
            keys.append(("r", decimal_text(rng, 0, 500, 2)))
        else:
            keys.append(("c", decimal_text(rng, -300, 300, 1), decimal_text(rng, -300, 300, 1)))
    return keys


def cases():
    rng = random.Random(20240609)
    sizes = [1, 2, 3, 5, 7, 8, 9, 12, 20, 33, 64, 150, 400]
    for make in (real_keys, modulus_keys):
        for n in sizes:
            keys = make(rng, n)
            while not distinct(keys):
                keys = make(rng, n)
            yield keys
    # Already ordered and reversed runs.
    ordered = [("r", str(i)) for i in range(40)]
    yield ordered
    yield list(reversed(ordered))


def main():
    for keys in cases():
        order = sorted(range(len(keys)), key=lambda i: rank(keys[i]))
        tokens = " ".join(token(k) for k in keys)
        print("asc", tokens, "=", " ".join(map(str, order)))
        print("desc", tokens, "=", " ".join(map(str, reversed(order))))


if __name__ == "__main__":
    main()
