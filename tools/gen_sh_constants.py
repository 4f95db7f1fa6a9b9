#!/usr/bin/env python3
"""Generates src/numbers/sh_constants_table.h: the constant tables of the
handheld arithmetic routines (work constants, logarithm table, arctangent
table) and wider copies of the two tables for the 36-digit kernels.

Computed with the standard library's decimal module at 80 digits; every
known entry of the handheld's tables is asserted below.

    python3 tools/gen_sh_constants.py            # rewrite the header
    python3 tools/gen_sh_constants.py --check F  # exit 1 when F is not current
"""
import decimal
import sys
from decimal import Decimal as D
from pathlib import Path

CTX = decimal.Context(prec=80, rounding=decimal.ROUND_HALF_UP)
decimal.setcontext(CTX)

OUT = Path(__file__).resolve().parent.parent / "src" / "numbers" / "sh_constants_table.h"
WIDE = 36          # digits after the point of the wide table entries


def pi():
    # Machin: pi = 16 atan(1/5) - 4 atan(1/239)
    def atan_inv(n):
        x = D(1) / n
        x2 = x * x
        s, t, k = D(0), x, 1
        while t != 0:
            s += t / k if (k // 2) % 2 == 0 else -t / k
            t *= x2
            k += 2
        return s
    with decimal.localcontext() as c:
        c.prec = 100
        v = 16 * atan_inv(5) - 4 * atan_inv(239)
    return +v


def atan(x):
    # arctan by argument halving and the Taylor series
    with decimal.localcontext() as c:
        c.prec = 100
        x = D(x)
        halvings = 0
        while abs(x) > D("1e-3"):
            x = x / (1 + (1 + x * x).sqrt())
            halvings += 1
        x2 = x * x
        s, t, k, sign = D(0), x, 1, 1
        while abs(t) > D("1e-110"):
            s += sign * t / k
            t *= x2
            k += 2
            sign = -sign
        v = s * (2 ** halvings)
    return +v


def log10(x):
    with decimal.localcontext() as c:
        c.prec = 100
        v = D(x).log10()
    return +v


def round_places(v, places):
    return v.quantize(D(1).scaleb(-places), rounding=decimal.ROUND_HALF_UP)


def round_sig(v, digits):
    if v == 0:
        return v
    e = v.adjusted()
    return v.quantize(D(1).scaleb(e - digits + 1), rounding=decimal.ROUND_HALF_UP)


PI = pi()
LOG10E = log10(D(1).exp())

# Work constants, 23 significant digits (0.0157079632679490 and the others are exact).
PI_OVER_200_15 = round_sig(PI / 200, 15)
WORK_CONSTANTS = [
    ("kShWorkTwoHundredOverPi", round_sig(200 / PI, 23), "200/pi"),
    ("kShWorkPiOver200", round_sig(PI / 200, 23), "pi/200"),
    ("kShWorkGradsPerRadian", round_sig(1 / PI_OVER_200_15, 23), "the reciprocal of pi/200 rounded to 15 digits"),
    ("kShWorkRadiansPerGrad15", PI_OVER_200_15, "pi/200 rounded to 15 digits"),
    ("kShWorkGradsPerDegree", round_sig(D(10) / 9, 23), "10/9"),
    ("kShWorkDegreesPerGrad", D("0.9"), "0.9"),
    ("kShWorkRadiansPerDegree15", round_sig(PI / 180, 15), "pi/180 rounded to 15 digits"),
    ("kShWorkOne", D(1), "1"),
]

LOG_EXACT = [D(10) ** k * log10(1 + D(10) ** -k) for k in range(31)]
ATAN_EXACT = [D(10) ** k * 2 / PI * atan(D(10) ** -k) for k in range(31)]
LOG_TABLE = [round_places(v, 23) for v in LOG_EXACT]
ATAN_TABLE = [round_places(v, 23) for v in ATAN_EXACT[:24]]
LOG_WIDE = [round_places(v, WIDE) for v in LOG_EXACT]
ATAN_WIDE = [round_places(v, WIDE) for v in ATAN_EXACT]


def check_samples():
    wc = {name: v for name, v, _ in WORK_CONSTANTS}
    assert str(wc["kShWorkTwoHundredOverPi"]) == "63.661977236758134307554"
    assert str(wc["kShWorkPiOver200"]) == "0.015707963267948966192313"
    assert str(wc["kShWorkGradsPerRadian"]) == "63.661977236757997290160"
    assert str(wc["kShWorkRadiansPerGrad15"]) == "0.0157079632679490"
    assert str(wc["kShWorkGradsPerDegree"]) == "1.1111111111111111111111"
    assert str(wc["kShWorkRadiansPerDegree15"]) == "0.0174532925199433"
    assert str(LOG_TABLE[0]) == "0.30102999566398119521374"
    assert str(LOG_TABLE[1]) == "0.41392685158225040750200"
    assert str(LOG_TABLE[2]) == "0.43213737826425742751882"
    for k in range(23, 31):
        assert str(LOG_TABLE[k]) == "0.43429448190325182765113", k
    assert str(ATAN_TABLE[0]) == "0.50000000000000000000000"
    assert str(ATAN_TABLE[1]) == "0.63451034861107139029954"
    for k in range(13, 24):
        assert str(ATAN_TABLE[k]) == "0.63661977236758134307554", k
    # the entries approach their limits from below, without overshooting
    for k in range(30):
        assert LOG_EXACT[k] < LOG_EXACT[k + 1] < LOG10E
    for k in range(1, 30):
        assert ATAN_EXACT[k] < ATAN_EXACT[k + 1] < 2 / PI


def digits_of(v, count):
    """The first `count` significant digits of v (v > 0) and its decimal exponent."""
    e = v.adjusted()
    m = round_sig(v, count)
    if m.adjusted() != e:  # rounding carried into a new digit
        e = m.adjusted()
    s = format(m.scaleb(-e).quantize(D(1).scaleb(-(count - 1))), "f").replace(".", "")
    assert len(s) == count, (v, s)
    return s, e


def work_init(v):
    """BcdWork initialiser: kind|d1, d2..d23 two to a byte, then the exponent word."""
    s, e = digits_of(v, 23)
    nib = [int(ch) for ch in s] + [0]
    b = [nib[0]] + [nib[i] * 16 + nib[i + 1] for i in range(1, 23, 2)]
    word = e + 1000
    wordhex = "0x%d%d%d%d" % (word // 1000, word // 100 % 10, word // 10 % 10, word % 10)
    return "{{" + ", ".join("0x%02X" % x for x in b) + "}, " + wordhex + "}"


def table_bytes(v):
    """Twelve bytes of 24 BCD digits read as 0.d1..d23 (first nibble 0)."""
    s = format(v, "f")
    assert s.startswith("0.") and len(s) == 25, s
    nib = [0] + [int(ch) for ch in s[2:]]
    return "{" + ", ".join("0x%X%X" % (nib[i], nib[i + 1]) for i in range(0, 24, 2)) + "}"


def wide_pair(v):
    """0.d1..d36 as two 18-digit halves."""
    s = format(v, "f")
    assert s.startswith("0.") and len(s) == 2 + WIDE, s
    return "{%sULL, %sULL}" % (int(s[2:20]), int(s[20:]))


def wide_const(v):
    s, e = digits_of(v, WIDE)
    return "{%sULL, %sULL, %d}" % (int(s[:18]), int(s[18:]), e)


def render():
    out = []
    out.append("// Generated by tools/gen_sh_constants.py; do not edit.")
    out.append("// Constant tables of the handheld arithmetic routines.")
    out.append("#pragma once")
    out.append("")
    out.append("#include <cstdint>")
    out.append("")
    out.append('#include "numbers/bcd_types.h"')
    out.append("")
    out.append("namespace tl {")
    out.append("")
    out.append("// Work constants, 23 digits as stored.")
    for name, v, what in WORK_CONSTANTS:
        out.append("inline constexpr BcdWork %s = %s;  // %s" % (name, work_init(v), what))
    out.append("")
    out.append("// Logarithm table: entry k is 10^k log10(1 + 10^-k) as 0.d1..d23.")
    out.append("inline constexpr std::uint8_t kShLogTable[31][12] = {")
    for k, v in enumerate(LOG_TABLE):
        out.append("    %s,  // %d: %s" % (table_bytes(v), k, v))
    out.append("};")
    out.append("")
    out.append("// Arctangent table: entry k is 10^k (2/pi) atan(10^-k) as 0.d1..d23.")
    out.append("inline constexpr std::uint8_t kShAtanTable[24][12] = {")
    for k, v in enumerate(ATAN_TABLE):
        out.append("    %s,  // %d: %s" % (table_bytes(v), k, v))
    out.append("};")
    out.append("")
    out.append("// The same tables to %d places, as two 18-digit halves: 0.<hi><lo>." % WIDE)
    out.append("struct ShWideEntry {")
    out.append("    std::uint64_t hi, lo;")
    out.append("};")
    out.append("inline constexpr ShWideEntry kShLogWide[31] = {")
    for v in LOG_WIDE:
        out.append("    %s," % wide_pair(v))
    out.append("};")
    out.append("// The wide arctangent table runs on to position 30, like the logarithm table.")
    out.append("inline constexpr ShWideEntry kShAtanWide[31] = {")
    for v in ATAN_WIDE:
        out.append("    %s," % wide_pair(v))
    out.append("};")
    out.append("")
    out.append("// Wide constants: %d significant digits <hi><lo> and the decimal exponent." % WIDE)
    out.append("struct ShWideConstant {")
    out.append("    std::uint64_t hi, lo;")
    out.append("    int exp;")
    out.append("};")
    wide = [
        ("kShWideLog10E", LOG10E, "log10 e"),
        ("kShWideLn10", 1 / LOG10E, "ln 10"),
        ("kShWideTwoOverPi", 2 / PI, "2/pi"),
        ("kShWideHalfPi", PI / 2, "pi/2"),
    ]
    for name, v, what in wide:
        out.append("inline constexpr ShWideConstant %s = %s;  // %s" % (name, wide_const(v), what))
    out.append("")
    out.append("}  // namespace tl")
    return "\n".join(out) + "\n"


def main(argv):
    check_samples()
    text = render()
    if len(argv) >= 2 and argv[1] == "--check":
        target = Path(argv[2]) if len(argv) >= 3 else OUT
        if not target.exists() or target.read_text() != text:
            print("%s is not current: run python3 tools/gen_sh_constants.py" % target, file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
