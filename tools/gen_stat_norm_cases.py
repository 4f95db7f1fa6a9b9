#!/usr/bin/env python3
"""Normal scores of the normal probability plot, from its own series.

How the expected values are made, independently of the C++ code: the
decimal module at 40 digits evaluates the plot's inverse-normal series
z = sqrt(t * (c0 + c1 t + ... + c10 t^10)), t = -ln(4 p (1 - p)), negative
for p <= 1/2, with the eleven coefficients of the plot (about 1E-8 from the
true quantile: the series, not the quantile, is what the plot draws).

The probabilities: every plotting position (2i - 1) / (2n) for n = 1 to 30,
and some single values towards the tails (down to 1 - p = 1E-12, the last
point the series is used for).

Lines:
    NUMERATOR DENOMINATOR Z

Rerun (the output is deterministic):
    python3 tools/gen_stat_norm_cases.py > tests/data/stat_norm_cases.txt
"""

from decimal import Decimal, getcontext

getcontext().prec = 40

COEFFICIENTS = [
    "1.570796288", "3.706987906E-2", "-8.364353589E-4", "-2.250947176E-4",
    "6.841218299E-6", "5.824238515E-6", "-1.04527497E-6", "8.360937017E-8",
    "-3.231081277E-9", "3.657763036E-11", "6.936233982E-13",
]
C = [Decimal(c) for c in COEFFICIENTS]


def score(p):
    q = 1 - p
    t = -(4 * p * q).ln()
    v = C[10] * t
    for k in range(9, -1, -1):
        v = (v + C[k]) * t
    z = v.sqrt()
    return -z if q >= Decimal("0.5") else z


def cases():
    for n in range(1, 31):
        for i in range(1, n + 1):
            yield 2 * i - 1, 2 * n
    for num, den in [(975, 1000), (25, 1000), (9, 10), (1, 10), (999, 1000), (1, 1000),
                     (999999, 1000000), (1, 1000000), (999999999999, 10**12), (1, 10**12)]:
        yield num, den


def main():
    for num, den in cases():
        z = score(Decimal(num) / Decimal(den))
        print(num, den, format(z.quantize(Decimal("1E-20")), "f"))


if __name__ == "__main__":
    main()
