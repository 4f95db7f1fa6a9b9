#!/usr/bin/env python3
"""Cases for the handheld arithmetic routines: add, subtract, multiply, divide
and square root on 15-digit reals, each result finished to 15 digits.

How the expected values are made, independently of the C++ code: Python's
decimal module models the 23-digit working form. Operands are widened exactly.
Add and subtract truncate the smaller operand at the 23rd digit of the larger
one (nothing is kept when the exponents differ by 23 or more), add exactly and
truncate the sum to 23 digits. Multiply truncates the exact product to 23 digits
after checking the exponent sum against -999..999. Divide truncates the exact
quotient to the 23 quotient digits that start at the units digit of the
mantissa quotient (22 significant digits when the dividend's mantissa is the
smaller). Square root truncates the exact root to 23 digits (integer square
root). Besides random operands, constructed cases put
differences, products, quotients and sums where these rules change the 15-digit
result. The finishing step then rounds to 15 digits with ROUND_HALF_UP; an
exponent above 999 gives an infinity, below -999 zero; a zero divisor gives
Undefined.

Values are written as the tests print them: "-1.23456789012345E-5", "0",
"+inf", "-inf", "Undefined". One case a line: op, a, b ("-" for sqrt), result.

Rerun (the output is deterministic):
    python3 tools/gen_sh_arith_cases.py > tests/data/sh_arith_cases.txt
"""

import math
import random
from decimal import Context, Decimal, ROUND_DOWN, ROUND_HALF_UP

EXACT = Context(prec=200)
TRUNC23 = Context(prec=23, rounding=ROUND_DOWN)
TRUNC22 = Context(prec=22, rounding=ROUND_DOWN)
FINISH = Context(prec=15, rounding=ROUND_HALF_UP)

INF = "inf"
UNDEF = "Undefined"


def value(neg, digits, e):
    """A 15-digit real: digits is the integer d1d2..d15."""
    if digits == 0:
        return Decimal(0)
    return Decimal((1 if neg else 0, tuple(int(c) for c in str(digits)), e - 14))


def describe(x):
    if x == UNDEF:
        return UNDEF
    if isinstance(x, tuple):
        return "-inf" if x[1] else "+inf"
    if x == 0:
        return "0"
    sign, digits, _ = x.as_tuple()
    text = "".join(str(d) for d in digits).ljust(15, "0")
    return ("-" if sign else "") + text[0] + "." + text[1:] + "E" + str(x.adjusted())


def in_range(x):
    """Range rules of normalisation on a working result."""
    if x == 0:
        return Decimal(0)
    if x.adjusted() > 999:
        return (INF, x < 0)
    if x.adjusted() < -999:
        return Decimal(0)
    return x


def finish(x):
    if x == UNDEF or isinstance(x, tuple) or x == 0:
        return x
    return in_range(FINISH.plus(x))


def add(a, b):
    if a == 0:
        return b
    if b == 0:
        return a
    big, small = (a, b) if (a.adjusted(), abs(a)) >= (b.adjusted(), abs(b)) else (b, a)
    shift = big.adjusted() - small.adjusted()
    if shift >= 23:
        return big
    quantum = Decimal(1).scaleb(big.adjusted() - 22)
    small = small.quantize(quantum, rounding=ROUND_DOWN, context=EXACT)
    return in_range(TRUNC23.plus(EXACT.add(big, small)))


def mul(a, b):
    if a == 0 or b == 0:
        return Decimal(0)
    neg = (a < 0) != (b < 0)
    e = a.adjusted() + b.adjusted()
    if e > 999:
        return (INF, neg)
    if e < -999:
        return Decimal(0)
    return in_range(TRUNC23.multiply(a, b))


def div(a, b):
    if b == 0:
        return UNDEF
    if a == 0:
        return Decimal(0)
    ma, mb = abs(a).scaleb(-a.adjusted()), abs(b).scaleb(-b.adjusted())
    ctx = TRUNC22 if ma < mb else TRUNC23
    return in_range(ctx.divide(a, b))


def sqrt(a):
    if a == 0:
        return Decimal(0)
    e = a.adjusted()
    m = int(abs(a).scaleb(22 - e))  # the 23-digit mantissa as an integer
    odd = e % 2
    r = math.isqrt(m * 10 ** (22 + odd))
    return Decimal(r).scaleb((e - odd) // 2 - 22)


def random_digits(rng):
    kind = rng.random()
    if kind < 0.15:  # short mantissas: small integers and round numbers
        n = rng.randint(1, 5)
        return int(str(rng.randint(10 ** (n - 1), 10 ** n - 1)).ljust(15, "0"))
    if kind < 0.25:  # runs of nines that carry when rounded or added
        n = rng.randint(1, 15)
        text = "9" * n + "".join(rng.choice("0123456789") for _ in range(15 - n))
        return int(text)
    return rng.randint(10 ** 14, 10 ** 15 - 1)


def random_real(rng, elo=-30, ehi=30):
    if rng.random() < 0.02:
        return Decimal(0)
    return value(rng.random() < 0.5, random_digits(rng), rng.randint(elo, ehi))


def near(rng, a):
    """An operand close to a in magnitude: cancellations and long carries."""
    if a == 0:
        return random_real(rng)
    sign, digits, _ = a.as_tuple()
    d = int("".join(str(x) for x in digits).ljust(15, "0"))
    d = min(max(d + rng.randint(-1000, 1000), 10 ** 14), 10 ** 15 - 1)
    e = a.adjusted() + rng.choice([0, 0, 0, -1, 1])
    return value(rng.random() < 0.5, d, e)


def operand_pair(rng, op):
    a = random_real(rng)
    mode = rng.random()
    if op in ("add", "sub"):
        if mode < 0.3:
            return a, near(rng, a)
        if a == 0:
            return a, random_real(rng)
        # exponent differences around the 23-digit window
        b = random_real(rng, a.adjusted() - 26, a.adjusted() + 26)
        return a, b
    if op in ("mul", "div") and mode < 0.15:
        # exponent sums and differences at the edges of the range
        ea = rng.randint(300, 999) * rng.choice([1, -1])
        eb = rng.randint(300, 999) * rng.choice([1, -1])
        return (value(rng.random() < 0.5, random_digits(rng), ea),
                value(rng.random() < 0.5, random_digits(rng), eb))
    if op == "div" and mode < 0.17:
        return a, Decimal(0)
    return a, random_real(rng)


def window_case(rng):
    """A difference whose smaller operand reaches past the 23-digit window so
    that, once truncated, the working result lies exactly on a rounding boundary
    (digit 16 is 5, digits 17 to 23 are 0) while the exact result lies just
    below it: the working digits round up where a single rounding would not."""
    e = rng.randint(-20, 20)
    k = rng.randint(9, 15)  # exponent gap; k - 8 digits of the smaller fall off
    f = e - k
    big = [rng.randint(2, 9)] + [rng.randint(0, 9) for _ in range(14)]
    small = []
    for pos in range(f, f - 15, -1):
        if pos == e - 15:
            small.append(5)
        elif e - 22 <= pos < e - 15:
            small.append(0)
        elif pos < e - 22:
            small.append(rng.randint(1, 9))
        else:
            small.append(rng.randint(1 if pos == f else 0, 9))
    neg = rng.random() < 0.5
    a = value(neg, int("".join(map(str, big))), e)
    b = value(neg, int("".join(map(str, small))), f)
    return ("sub", a, b) if rng.random() < 0.5 else ("add", a, -b)


def range_case(rng):
    """Products and quotients whose exponents meet the ends of the range."""
    op = rng.choice(["mul", "div"])
    total = rng.choice([-1000, -999, 999, 1000])
    ea = rng.randint(-999, 999)
    eb = total - ea if op == "mul" else ea - total
    if not -999 <= eb <= 999:
        eb = max(-999, min(999, eb))
        ea = total - eb if op == "mul" else total + eb
    a = value(rng.random() < 0.5, random_digits(rng), ea)
    b = value(rng.random() < 0.5, random_digits(rng), eb)
    return op, a, b


def overflow_case(rng):
    """Sums just below 10^1000 that the finishing step carries past it."""
    a = value(False, 999999999999999, 999)
    b = value(False, random_digits(rng), rng.randint(983, 985))
    return "add", a, b


def main():
    rng = random.Random(20240611)
    ops = {"add": lambda a, b: add(a, b), "sub": lambda a, b: add(a, -b),
           "mul": mul, "div": div}
    lines = []
    for op, count in (("add", 1200), ("sub", 1200), ("mul", 1200), ("div", 1200)):
        for _ in range(count):
            a, b = operand_pair(rng, op)
            lines.append(f"{op} {describe(a)} {describe(b)} {describe(finish(ops[op](a, b)))}")
    for make, count in ((window_case, 300), (range_case, 300), (overflow_case, 40)):
        for _ in range(count):
            op, a, b = make(rng)
            lines.append(f"{op} {describe(a)} {describe(b)} {describe(finish(ops[op](a, b)))}")
    for _ in range(1000):
        a = abs(random_real(rng, -999, 999) if rng.random() < 0.3 else random_real(rng))
        lines.append(f"sqrt {describe(a)} - {describe(finish(sqrt(a)))}")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
