#!/usr/bin/env python3
"""Cases for Base-N lines: one operator between two operands (or not( around
one) in each of the four bases, with the text and code the line must give.

How the expected results are made, independently of the C++ code: Python's
integers compute every value exactly under the rules of the 32-bit word:
- An operand written in base 2, 8 or 16 is a bit pattern of at most 32 bits;
  from 2^31 up it stands for the pattern minus 2^32. A decimal operand is
  taken as written, its sign being the negative sign in front.
- + - * exactly; / truncates toward zero, and a zero divisor is "Undefined";
  ^ gives 0 for a negative exponent and "Undefined" for 0^0, and a negative
  sign in front of its base applies after the power (-2^2 is -4); and, or,
  xor work on the two 32-bit patterns and read the result back as a word;
  not(x) is -x - 1.
- A result outside -2^31 .. 2^31 - 1 gives code 28 and no text; otherwise the
  text is the signed decimal value with "d", or the 32-bit pattern in capital
  digits with "b", "o" or "h".
Hexadecimal operands that end in B or D carry their "h": in a line those
letters at the end of an operand would mark a binary or decimal number.

Operands are drawn across the whole 32-bit range, often from its edges (0,
1, 2^31 - 1, -2^31, all ones and neighbours) and as small numbers, so that
sums, products and powers land on both sides of the word's limits.

One case a line, tab-separated: base, line, code, result text (empty when the
code is not 0).

Rerun (the output is deterministic):
    python3 tools/gen_basen_cases.py > tests/data/basen_cases.txt
"""

import random

WORD = 1 << 32
LOW, HIGH = -(1 << 31), (1 << 31) - 1
LETTERS = {2: "b", 8: "o", 10: "d", 16: "h"}
DIGITS = "0123456789ABCDEF"
OPERATORS = ["+", "-", "*", "/", "^", " and ", " or ", " xor ", "not"]
EDGES = [0, 1, 2, 3, HIGH, HIGH - 1, LOW, LOW + 1, -1, -2, 0xFFFF, 0x10000, 46340, 46341]


def pattern(value):
    return value % WORD


def signed(p):
    return p - WORD if p >= 1 << 31 else p


def digits(p, base):
    out = ""
    while True:
        out = DIGITS[p % base] + out
        p //= base
        if p == 0:
            return out


def operand(rng):
    """A value within the word: an edge, a small number or any word."""
    pick = rng.random()
    if pick < 0.25:
        return rng.choice(EDGES)
    if pick < 0.5:
        return rng.randint(-40, 40)
    return rng.randint(LOW, HIGH)


def write(value, base):
    """An operand's text in a base: a pattern, or a signed decimal."""
    if base == 10:
        return ("-" if value < 0 else "") + str(abs(value))
    text = digits(pattern(value), base)
    if base == 16 and text[-1] in "BD":
        text += "h"
    return text


def truncated_division(a, b):
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def power(a, b):
    if b < 0:
        return 0
    if a == 0 and b == 0:
        return None
    if abs(a) > 1 and b >= 64:
        return WORD  # far outside the word; its exact value does not matter
    return a ** b


def apply(a, op, b):
    op = op.strip()
    if op == "+":
        return a + b
    if op == "-":
        return a - b
    if op == "*":
        return a * b
    if op == "/":
        return None if b == 0 else truncated_division(a, b)
    if op == "^":
        return power(a, b)
    p, q = pattern(a), pattern(b)
    return signed({"and": p & q, "or": p | q, "xor": p ^ q}[op])


def result(value, base):
    if value is None:
        return 0, "Undefined"
    if not LOW <= value <= HIGH:
        return 28, ""
    if base == 10:
        return 0, str(value) + "d"
    return 0, digits(pattern(value), base) + LETTERS[base]


def case(rng, base, op):
    a, b = operand(rng), operand(rng)
    if op == "^" and rng.random() < 0.7:
        b = rng.randint(-2, 40)
    if op == "/" and rng.random() < 0.1:
        b = 0
    if op == "not":
        return "not(%s)" % write(a, base), -a - 1
    # In decimal a negative left operand is a sign, which ^ binds tighter.
    value = apply(abs(a), op, b) if base == 10 and a < 0 and op == "^" else apply(a, op, b)
    if base == 10 and a < 0 and op == "^" and value is not None:
        value = -value
    return write(a, base) + op + write(b, base), value


def main():
    rng = random.Random(20260314)
    for base in (2, 8, 10, 16):
        for op in OPERATORS:
            for _ in range(40):
                line, value = case(rng, base, op)
                code, text = result(value, base)
                print("%d\t%s\t%d\t%s" % (base, line, code, text))


if __name__ == "__main__":
    main()
