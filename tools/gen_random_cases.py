#!/usr/bin/env python3
"""Writes tests/data/random_cases.txt: the first draws of the random
generator for every reproducible seed (1 to 9), from an independent model.

The first step of a seed is exact integer arithmetic: X = seed XOR 123459876,
X = 16807 X mod (2^31 - 1), state = X / (2^31 - 1). Later steps start from
the kept state, a fraction of 15 significant digits, so they are modelled
with Python's decimal at 15 digits. Rounding assumption: every operation of
the step (state x modulus, the quotient by 127773 truncated, the products
and differences, the reciprocal of the modulus and the final product) is
rounded to 15 significant digits, half away from zero (ROUND_HALF_UP). The
value handed out keeps the first 10 significant digits of the state, cut.

Each line: seed, draw number (1 is the first draw after RandSeed, which
takes two steps), the value handed out and the state kept, both as
d.dddddddddddddddE<exp>. Draw 0 is the first step alone: its integer X and
the state X x (1 / modulus) it leaves (the generator multiplies by the
rounded reciprocal, which differs from the rounded quotient X / modulus in
the last digit for seed 5).

Run: python3 tools/gen_random_cases.py > tests/data/random_cases.txt
"""

from decimal import ROUND_DOWN, ROUND_HALF_UP, Context, Decimal

IM, IA, IQ, IR, MASK = 2147483647, 16807, 127773, 2836, 123459876
CTX = Context(prec=15, rounding=ROUND_HALF_UP)


def describe(d, digits=15):
    sign, mantissa, exponent = d.as_tuple()
    text = "".join(map(str, mantissa)).ljust(digits, "0")[:digits]
    e = exponent + len(mantissa) - 1
    return ("-" if sign else "") + text[0] + "." + text[1:] + "E" + str(e)


def reciprocal_product(x):
    return CTX.multiply(x, CTX.divide(Decimal(1), Decimal(IM)))


def first_step(seed):
    """The integer of the first step and the state it leaves."""
    x = IA * (seed ^ MASK) % IM
    return x, reciprocal_product(Decimal(x))


def later_step(state):
    x = CTX.multiply(state, Decimal(IM))
    k = CTX.divide(x, Decimal(IQ)).to_integral_value(rounding=ROUND_DOWN)
    x = CTX.subtract(x, CTX.multiply(k, Decimal(IQ)))
    x = CTX.subtract(CTX.multiply(Decimal(IA), x), CTX.multiply(Decimal(IR), k))
    if x < 0:
        x = CTX.add(x, Decimal(IM))
    return reciprocal_product(x)


def cut10(d):
    return Context(prec=10, rounding=ROUND_DOWN).plus(d)


def main():
    print("# seed draw value state (tools/gen_random_cases.py)")
    for seed in range(1, 10):
        x, state = first_step(seed)
        print(seed, 0, x, describe(state))
        for draw in range(1, 9):
            state = later_step(state)
            print(seed, draw, describe(cut10(state)), describe(state))


if __name__ == "__main__":
    main()
