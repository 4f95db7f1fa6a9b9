#!/usr/bin/env python3
"""Cases for the expression parser: random texts of integers, + - * / ^,
unary minus and brackets, with their exact values.

How the expected values are made, independently of the C++ code: each text is
rewritten for Python (^ becomes **, every integer a Fraction) and evaluated
with the standard library's fractions module. Texts whose value Python cannot
give exactly (division by zero, a zero base to a negative power) are drawn
again, and so are texts holding 0^0, which the algebra leaves undefined
where Python gives 1. Exponents are small integers (or a power of small integers), so every
value is a rational number that the algebra kernel holds exactly.

Run: tools/gen_parse_oracle_cases.py > tests/data/parse_oracle_cases.txt
(standard library only; the seed is fixed, so the file is reproducible).
Each line: the text, a tab, the value as "n" or "n/d" in lowest terms.
"""
import random
import re
from fractions import Fraction

COUNT = 400


def integer(rng):
    return str(rng.choice([0, 1, 2, 3, 5, 7, 10, 12, 25, 100, 1000, 123456789]))


def exponent(rng):
    small = rng.choice(["0", "1", "2", "3"])
    kind = rng.random()
    if kind < 0.2:
        return "-" + small
    if kind < 0.3:
        return rng.choice(["1", "2"]) + "^" + rng.choice(["1", "2"])
    if kind < 0.4:
        return "(-" + small + ")"
    return small


def expr(rng, depth):
    if depth <= 0 or rng.random() < 0.25:
        return integer(rng)
    pick = rng.random()
    if pick < 0.55:
        op = rng.choice(["+", "-", "*", "/"])
        return expr(rng, depth - 1) + op + expr(rng, depth - 1)
    if pick < 0.7:
        return "-" + expr(rng, depth - 1)
    if pick < 0.85:
        return "(" + expr(rng, depth - 1) + ")"
    base = integer(rng) if rng.random() < 0.6 else "(" + expr(rng, depth - 2) + ")"
    return base + "^" + exponent(rng)


class Exact(Fraction):
    """A fraction whose 0^0 is refused like a division by zero."""

    def __pow__(self, other):
        if self == 0 and other == 0:
            raise ZeroDivisionError("0^0")
        return Exact(Fraction.__pow__(self, other))

    def __neg__(self):
        return Exact(Fraction.__neg__(self))


def wrap(op):
    return lambda a, b: Exact(op(a, b))


for name in ("__add__", "__sub__", "__mul__", "__truediv__"):
    setattr(Exact, name, wrap(getattr(Fraction, name)))


def value(text):
    python = re.sub(r"\d+", lambda m: "Exact(%s)" % m.group(0), text.replace("^", "**"))
    return eval(python, {"Exact": Exact})


def main():
    rng = random.Random(45)
    seen = 0
    while seen < COUNT:
        text = expr(rng, 4)
        try:
            v = value(text)
        except ZeroDivisionError:
            continue
        if not isinstance(v, Fraction) or abs(v.numerator) > 10**60 or v.denominator > 10**60:
            continue
        print("%s\t%s" % (text, v))
        seen += 1


if __name__ == "__main__":
    main()
