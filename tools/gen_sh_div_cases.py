#!/usr/bin/env python3
"""Writes tests/data/sh_div_cases.txt: unsigned divisions of a 32-bit dividend
by a 16-bit divisor whose quotient fits 16 bits (dividend >> 16 < divisor),
with Python's quotient, for the test of the arithmetic machine's DIV0U and
sixteen DIV1 steps. Edge cases first, then random ones (fixed seed):
    python3 tools/gen_sh_div_cases.py
"""
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "data", "sh_div_cases.txt")


def cases():
    yield 0, 1
    yield 1, 1
    yield 0xFFFF, 1
    yield 0xFFFEFFFE, 0xFFFF
    yield 0xFFFEFFFF, 0xFFFF
    yield 0x7FFFFFFF, 0x8000
    yield 0x80000000, 0x8001
    yield 12345678, 1000
    rng = random.Random(92)
    for _ in range(200):
        divisor = rng.randint(1, 0xFFFF)
        dividend = rng.randint(0, (divisor << 16) - 1)
        yield dividend, divisor


def main():
    with open(OUT, "w") as out:
        out.write("# dividend divisor quotient (hex), from tools/gen_sh_div_cases.py\n")
        for dividend, divisor in cases():
            assert dividend >> 16 < divisor
            out.write("%08X %04X %04X\n" % (dividend, divisor, dividend // divisor))


if __name__ == "__main__":
    main()
