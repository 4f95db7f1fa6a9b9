#!/usr/bin/env python3
"""Writes the seed inputs of fuzz/sh_cpu_fuzz.cpp into fuzz/corpus/sh_cpu/ from
the test programs of the arithmetic machine, as the cross-assembler made them
(tests/data/sh_program_words.txt). A seed is the slot byte, two 14-byte
operand records, a big-endian 16-bit integer argument and the code:
    python3 tools/gen_sh_fuzz_seeds.py
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "tests", "data", "sh_program_words.txt")
OUT = os.path.join(ROOT, "fuzz", "corpus", "sh_cpu")


def work(digits, word):
    """A 14-byte record: kind and digit bytes, then the exponent word as this
    host stores it (little-endian)."""
    return bytes(digits).ljust(12, b"\0") + struct.pack("<H", word)


ONE_HALF = work([0x01, 0x50], 0x1000)
SEVEN = work([0x07], 0x1000)
MINUS_TWELVE = work([0x01, 0x20], 0x6001)
BIG = work([0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45, 0x99, 0x99, 0x99, 0x99], 0x1004)

SEEDS = {
    "image_classify": (5, ONE_HALF, SEVEN, 0),
    "image_add": (7, BIG, BIG, 0),
    "image_to_short": (33, MINUS_TWELVE, SEVEN, 0),
    "image_spin": (9, SEVEN, SEVEN, 0),
    "image_stray": (10, SEVEN, SEVEN, 0),
    "image_poke": (11, SEVEN, SEVEN, 0),
    "divide16": (63, SEVEN, SEVEN, 1234),
    "call_return": (25, BIG, SEVEN, 3),
    "far_calls": (47, ONE_HALF, SEVEN, 1),
    "stack_moves": (32, SEVEN, SEVEN, 0x8000),
}


def main():
    words = {}
    with open(TABLE) as f:
        for line in f:
            if line.startswith("#") or "\t" not in line:
                continue
            name, hexwords = line.rstrip("\n").split("\t")
            words[name] = bytes.fromhex(hexwords.replace(" ", ""))
    os.makedirs(OUT, exist_ok=True)
    for name, (slot, a, b, n) in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bytes([slot]) + a + b + struct.pack(">H", n) + words[name])


if __name__ == "__main__":
    main()
