#!/usr/bin/env python3
"""Cases for the kernel's exact reading of decimal reals: every real's stored
digits taken as an exact integer or fraction.

How the expected values are made, independently of the C++ code: Python's
decimal module reads the real's text exactly, and fractions.Fraction turns it
into the reduced fraction (standard library only).

The reals have 15-digit mantissas (random digits, then a random number of
trailing zeros so that every significant-digit count from 1 to 15 occurs),
random signs and exponents from -20 to 20, plus the boundaries: exponents 0
and 14 with 15 digits, single digits, and the largest and smallest mantissas.

Lines:
    <real text> <numerator> <denominator>
The real text is d.ddd...E<exponent> with the significant digits only; the
fraction is reduced, the denominator positive (1 for an integer).

Rerun (the output is deterministic):
    python3 tools/gen_real_exact_cases.py > tests/data/real_exact_cases.txt
"""

import random
from decimal import Decimal
from fractions import Fraction


def real_text(negative, digits, exponent):
    mantissa = digits[0] + "." + (digits[1:] or "0")
    return ("-" if negative else "") + mantissa + "E" + str(exponent)


def line(negative, digits, exponent):
    text = real_text(negative, digits, exponent)
    exact = Fraction(Decimal(text))
    return f"{text} {exact.numerator} {exact.denominator}"


def main():
    rng = random.Random(20261214)
    rows = []
    for e in (0, 14, -1, 15, -20, 20):
        rows.append(line(False, "123456789012345", e))
        rows.append(line(True, "100000000000001", e))
    for d in range(1, 10):
        rows.append(line(False, str(d), rng.randint(-20, 20)))
    rows.append(line(False, "999999999999999", 20))
    rows.append(line(True, "1", -20))
    for _ in range(400):
        count = rng.randint(1, 15)
        digits = str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(count - 1))
        digits = digits.rstrip("0") or "1"
        rows.append(line(rng.random() < 0.5, digits, rng.randint(-20, 20)))
    print("\n".join(rows))


if __name__ == "__main__":
    main()
