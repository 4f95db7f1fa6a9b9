#!/usr/bin/env python3
"""Cases for the plot library's real ranges: tick spacing, the round value
near the centre, the proper-range test and scaling about the centre.

How the expected values are made, independently of the C++ code: Python's
decimal module at 15 significant digits (ROUND_HALF_UP, as the handheld's
arithmetic finishes its results) runs the rules straight from their
definition (standard library only):

  tick spacing     w = hi - lo; p = 10^floor(log10(0.2 w)) (10 when w <= 0);
                   r = w/p - 1e-10; 5p when r > 10, 2p when r > 5, else p
  round value      p = the power of ten reached from 1 in at most five
                   steps towards w (for w <= 1: the smallest above w, at
                   least 1e-4); the first of s = p, 0.5p, 0.25p, 0.1p with a
                   multiple in (lo, hi] gives the middle such multiple (the
                   upper middle one for an even count); else 0.5 (lo + hi)
  proper           lo and hi below 1e7 in magnitude, hi - lo not below 1e-10
  scaled           the same centre, f times the width

The ends have at most six significant digits, so the differences, sums and
quotients are exact and no case sits next to a power of ten where a
logarithm rounded to 15 digits would change its floor.

Lines (values as the tests print them: "-1.25000000000000E1", "0"):
    tick LO HI SPACING
    centre LO HI VALUE
    proper LO HI 0|1
    scale LO HI F NEWLO NEWHI

Usage: gen_range_tick_cases.py OUTPUT  (or --compare FILE to check it is
current). The output is deterministic.
"""
import random
import sys
from decimal import ROUND_FLOOR, ROUND_HALF_UP, Context, Decimal

CTX = Context(prec=15, rounding=ROUND_HALF_UP, Emin=-999, Emax=999)
TINY = Decimal("1e-10")


def describe(x):
    if x == 0:
        return "0"
    sign, digits, _ = x.as_tuple()
    text = "".join(str(d) for d in digits).ljust(15, "0")[:15]
    return ("-" if sign else "") + text[0] + "." + text[1:] + "E" + str(x.adjusted())


def floor(x):
    return x.to_integral_value(rounding=ROUND_FLOOR)


def tick_spacing(lo, hi):
    w = CTX.subtract(hi, lo)
    fifth = CTX.multiply(Decimal("0.2"), w)
    # A width of 0 or less has no finite logarithm; the power then keeps its
    # base 10.
    p = CTX.power(Decimal(10), floor(CTX.log10(fifth))) if fifth > 0 else Decimal(10)
    r = CTX.subtract(CTX.divide(w, p), TINY)
    if r > 10:
        return CTX.multiply(p, 5)
    if r > 5:
        return CTX.multiply(p, 2)
    return p


def central_multiple(lo, hi, s):
    k_hi = floor(CTX.divide(hi, s))
    top = CTX.multiply(s, k_hi)
    if not top > lo:
        return None
    n = CTX.subtract(k_hi, floor(CTX.divide(lo, s)))
    half = floor(CTX.divide(CTX.subtract(n, 1), 2))
    return CTX.subtract(top, CTX.multiply(half, s))


def round_value_near_centre(lo, hi):
    w = CTX.subtract(hi, lo)
    p = Decimal(1)
    if w > 1:
        for _ in range(5):
            if not w > p:
                break
            p = CTX.multiply(p, 10)
    else:
        for _ in range(5):
            if not w < p:
                break
            p = CTX.multiply(Decimal("0.1"), p)
        p = CTX.multiply(p, 10)
    for f in ("1", "0.5", "0.25", "0.1"):
        found = central_multiple(lo, hi, CTX.multiply(Decimal(f), p))
        if found is not None:
            return found
    return CTX.multiply(Decimal("0.5"), CTX.add(lo, hi))


def is_proper(lo, hi):
    limit = Decimal("1e7")
    return abs(lo) < limit and abs(hi) < limit and not CTX.subtract(hi, lo) < TINY


def scaled(lo, hi, f):
    half = Decimal("0.5")
    t = CTX.multiply(f, CTX.multiply(half, CTX.subtract(hi, lo)))
    m = CTX.multiply(half, CTX.add(hi, lo))
    return CTX.subtract(m, t), CTX.add(m, t)


def short(rng, scale):
    """A value of up to six significant digits around 10^scale, either sign."""
    digits = rng.randint(1, 6)
    mantissa = rng.randint(10 ** (digits - 1), 10 ** digits - 1)
    value = Decimal(mantissa).scaleb(scale - digits + 1)
    return -value if rng.random() < 0.4 else value


def table():
    rng = random.Random(20260817)
    d = Decimal
    rows = []

    # The ranges the rules were written for, then widths of every mantissa
    # class over many scales, from a few starting points.
    ticks = [("-10", "10"), ("0", "1"), ("0", "5"), ("0", "7"), ("0", "30"), ("0", "50"),
             ("0", "100"), ("3", "3"), ("5", "3"), ("0", "1e-7"), ("-1e6", "1e6")]
    for lo, hi in ticks:
        rows.append(f"tick {describe(d(lo))} {describe(d(hi))} {describe(tick_spacing(d(lo), d(hi)))}")
    for e in range(-7, 9):
        for m in ("1", "1.2", "2", "2.5", "3", "4.99", "5", "5.01", "7", "9.9", "10"):
            w = d(m).scaleb(e)
            lo = short(rng, e) if rng.random() < 0.7 else d(0)
            hi = CTX.add(lo, w)
            rows.append(f"tick {describe(lo)} {describe(hi)} {describe(tick_spacing(lo, hi))}")

    centres = [("-10", "10"), ("1", "9"), ("2", "3"), ("0.31", "0.37"), ("0", "1e7"),
               ("0", "1e-7"), ("0", "1"), ("-3", "-2"), ("0.0001", "0.00011"), ("-1e6", "2e5"),
               ("5", "5"), ("9", "1")]
    for lo, hi in centres:
        rows.append(f"centre {describe(d(lo))} {describe(d(hi))} "
                    f"{describe(round_value_near_centre(d(lo), d(hi)))}")
    for _ in range(160):
        scale = rng.randint(-6, 7)
        lo = short(rng, scale)
        hi = CTX.add(lo, abs(short(rng, scale - rng.randint(0, 3))))
        rows.append(f"centre {describe(lo)} {describe(hi)} {describe(round_value_near_centre(lo, hi))}")

    proper = [("0", "1"), ("1", "1"), ("0", "1e7"), ("1", "0"), ("-9999999", "9999999"),
              ("0", "1e-10"), ("0", "9e-11"), ("-1e7", "0"), ("2", "2.0000000001")]
    for lo, hi in proper:
        rows.append(f"proper {describe(d(lo))} {describe(d(hi))} {int(is_proper(d(lo), d(hi)))}")

    scales = [("0", "10", "1.3"), ("-10", "10", "0.5"), ("1", "2", "2"), ("-4", "6", "0"),
              ("2", "1", "3"), ("0.1", "0.3", "1.25")]
    for lo, hi, f in scales:
        a, b = scaled(d(lo), d(hi), d(f))
        rows.append(f"scale {describe(d(lo))} {describe(d(hi))} {describe(d(f))} {describe(a)} {describe(b)}")
    return "\n".join(rows) + "\n"


def main(argv):
    text = table()
    if len(argv) == 3 and argv[1] == "--compare":
        with open(argv[2], encoding="ascii") as f:
            if f.read() != text:
                print(f"{argv[2]} is not current: run tools/gen_range_tick_cases.py {argv[2]}")
                return 1
        return 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    with open(argv[1], "w", encoding="ascii") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
