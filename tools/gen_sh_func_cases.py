#!/usr/bin/python3
"""Generates tests/data/sh_func_cases.txt: random arguments for the
transcendental entries of the handheld arithmetic (slots 38 to 62) with the
expected results, computed with python3-mpmath at 40 digits and rounded half
up to 15 significant digits.

    /usr/bin/python3 tools/gen_sh_func_cases.py   # needs python3-mpmath

The trigonometric slots are referenced through the handheld's own argument
reduction, which is digit-exact and part of their contract: the angle is
taken to grads with the 23-digit factors, rounded to 12 digits for the
quarter count, the quarter is taken back into the argument's unit, finished
to 15 digits and subtracted with the cancellation rule of the exact
subtraction; only the function of the reduced angle comes from mpmath.

Line format: slot unit x y expected flag
  numbers: 0, +inf, -inf, undef, or [-]DDDDDDDDDDDDDDDeE: 15 digits
  read as d1.d2...d15 times 10^E
  y is '-' for one-operand slots; unit is 0 for slots without one;
  flag T marks a rounding tie: digits 16 to 23 of the exact result are
  50000000 or 49999999, where the 23 working digits may round either way.
"""
import random
import sys
from decimal import Decimal as D, ROUND_HALF_UP, ROUND_DOWN, localcontext, getcontext
from pathlib import Path

import mpmath
from mpmath import mp, mpf

mp.dps = 40
getcontext().prec = 60
OUT = Path(__file__).resolve().parent.parent / "tests" / "data" / "sh_func_cases.txt"
PER_FUNCTION = 2000
PER_TRIG_UNIT = 700

rng = random.Random(20240611)


def rand_real(emin, emax, neg=None):
    m = rng.randrange(10 ** 14, 10 ** 15)
    e = rng.randint(emin, emax)
    s = -1 if (neg if neg is not None else rng.random() < 0.5) else 1
    return D(s * m).scaleb(e - 14)


def short_real(emin, emax, neg=False):
    """A value with few digits, like the ones people type."""
    digits = rng.randint(1, 6)
    m = rng.randrange(10 ** (digits - 1), 10 ** digits)
    e = rng.randint(emin, emax)
    return D(-m if neg else m).scaleb(e - digits + 1)


def fmt_in(v):
    if v == 0:
        return "0"
    s, e = sig(v, 15)
    return ("-" if v < 0 else "") + s + "e" + str(e)


def sig(v, n, rounding=ROUND_HALF_UP):
    v = abs(v)
    e = v.adjusted()
    q = v.quantize(D(1).scaleb(e - n + 1), rounding=rounding)
    if q.adjusted() != e:
        e = q.adjusted()
        q = q.quantize(D(1).scaleb(e - n + 1), rounding=rounding)
    digits = str(q.scaleb(-(e - n + 1)).to_integral_value())
    return digits, e


def trunc23(v):
    if v == 0:
        return v
    s, e = sig(v, 23, ROUND_DOWN)
    return (D(s) if v > 0 else -D(s)).scaleb(e - 22)


def round_sig(v, n):
    if v == 0:
        return v
    s, e = sig(v, n)
    return (D(s) if v > 0 else -D(s)).scaleb(e - n + 1)


def expected(value):
    """Expected 15-digit text and the tie flag for an mpmath or Decimal value."""
    if isinstance(value, str):
        return value, "-"
    if not isinstance(value, D):
        if value == 0:
            return "0", "-"
        mag = mpmath.log10(abs(value))
        if mag > 1100:
            return ("+inf" if value > 0 else "-inf"), "-"
        if mag < -1100:
            return "0", "-"
        value = D(mpmath.nstr(value, 40, min_fixed=1, max_fixed=0, strip_zeros=False))
    if value == 0:
        return "0", "-"
    a = abs(value)
    e = a.adjusted()
    ulp = D(1).scaleb(e - 14)
    frac = (a / ulp) % 1
    tie = abs(frac - D("0.5")) < D("1e-8")
    r = round_sig(a, 15)
    # a result finishing across either end of the exponent range depends on
    # the working digits; treat it as a tie
    if r.adjusted() > 999:
        return ("+inf" if value > 0 else "-inf"), ("T" if a.adjusted() <= 999 else "-")
    if r.adjusted() < -999:
        return "0", ("T" if r.adjusted() >= -999 or a.adjusted() >= -999 else "-")
    if a.adjusted() < -999:
        return "0", ("T" if r.adjusted() >= -999 else "-")
    return fmt_in(value), ("T" if tie else "-")


def mpd(v):
    return mpf(str(v))


# ---- trigonometric reduction, step by step as the routines do it ----

GRADS_PER_DEGREE = D("1.1111111111111111111111")
GRADS_PER_RADIAN = D("63.661977236757997290160")
BACK = [D("0.9"), D("0.0157079632679490"), D(1)]
SMALL = [D("0.0174532925199433"), None, D("0.0157079632679490")]
TO_GRADS = [GRADS_PER_DEGREE, GRADS_PER_RADIAN, D(1)]


def exact_sub(a, b):
    """a - b for positive a, b with the cancellation rule: zero when digits 1
    to 13 of the aligned difference are all zero."""
    if b == 0:
        return a
    big = max(a.adjusted(), b.adjusted())
    d = a - b
    if d == 0 or abs(d) < D(1).scaleb(big - 12):
        return D(0)
    return d


def round_half_away(v):
    return v.quantize(D(1), rounding=ROUND_HALF_UP)


def trig_reference(fn, x, unit):
    neg = x < 0 and fn != "cos"
    ax = abs(x)
    g = trunc23(ax * TO_GRADS[unit])
    if fn == "sin" and g != 0 and g.adjusted() <= -8:
        v = ax if unit == 1 else round_sig(ax * SMALL[unit], 23)
        return -v if neg else v
    g12 = round_sig(g, 12)
    q = int(round_half_away(g12 / 100))
    back = round_sig(trunc23(D(q * 100) * BACK[unit]), 15)
    r = exact_sub(ax, back)
    rneg = r < 0
    r = abs(r)
    qm = q % 4
    sign = -1 if neg else 1
    if r == 0:
        if fn == "sin":
            v = [0, 1, 0, -1][qm]
        elif fn == "cos":
            v = [1, 0, -1, 0][qm]
        else:
            if qm % 2:
                return "undef"
            v = 0
        return D(sign * v)
    rg = trunc23(r * TO_GRADS[unit])
    t = mpd(rg) * mp.pi / 200
    if rneg:
        t = -t
    if fn == "sin":
        v = [mpmath.sin(t), mpmath.cos(t), -mpmath.sin(t), -mpmath.cos(t)][qm]
    elif fn == "cos":
        v = [mpmath.cos(t), -mpmath.sin(t), -mpmath.cos(t), mpmath.sin(t)][qm]
    else:
        v = mpmath.tan(t) if qm % 2 == 0 else -mpmath.cot(t)
    return sign * v


TRIG_LIMIT = [D("9e9"), D("1.57079632679489e8"), D("1e10")]


def trig_arg(unit):
    k = rng.random()
    lim = TRIG_LIMIT[unit]
    turn = [D(360), D("6.28318530717959"), D(400)][unit]
    if k < 0.45:
        v = rand_real(-1, 2)
    elif k < 0.6:
        v = rand_real(-12, -1)
    elif k < 0.8:
        v = rand_real(2, lim.adjusted() - 1)
    elif k < 0.9:
        # near a quarter turn
        v = turn / 4 * rng.randint(1, 40) + rand_real(-14, -6)
    else:
        v = short_real(-3, 6)
    v = round_sig(v, 15)
    if abs(v) >= lim:
        v = round_sig(v / 10, 15)
    return -v if rng.random() < 0.4 else v


# ---- the other functions ----

def near_one():
    d = rand_real(-15, -1)
    return round_sig(1 + d, 15)


def positive_arg():
    k = rng.random()
    if k < 0.35:
        return abs(rand_real(-999, 999))
    if k < 0.7:
        return abs(rand_real(-6, 6))
    if k < 0.9:
        return near_one()
    return short_real(-5, 5)


def log1p_arg():
    k = rng.random()
    if k < 0.3:
        return rand_real(-40, -1)
    if k < 0.45:
        return -abs(rand_real(-3, -1))  # down to -1
    if k < 0.7:
        return abs(rand_real(-1, 12))
    if k < 0.8:
        return abs(rand_real(12, 999))
    if k < 0.9:
        return round_sig(D(-1) + abs(rand_real(-15, -2)), 15)
    return short_real(-6, 3, rng.random() < 0.3)


def pow10_arg():
    k = rng.random()
    if k < 0.4:
        return rand_real(-1, 2)
    if k < 0.6:
        return rand_real(-30, -2)
    if k < 0.75:
        return rand_real(2, 2)
    if k < 0.8:
        return round_sig(D(rng.choice((-1, 1)) * 1000) + rand_real(-2, 0), 15)
    return short_real(-3, 2, rng.random() < 0.5)


def exp_arg():
    k = rng.random()
    if k < 0.4:
        return rand_real(-1, 1)
    if k < 0.55:
        return rand_real(-30, -2)
    if k < 0.85:
        v = rand_real(2, 3)
        return round_sig(v * D("0.6"), 15) if abs(v) > 2400 else v
    return short_real(-3, 2, rng.random() < 0.5)


def pow_args():
    k = rng.random()
    if k < 0.5:
        a = abs(rand_real(-5, 5))
        b = rand_real(-2, 2)
    elif k < 0.7:
        a = near_one()
        b = rand_real(0, 15)
    elif k < 0.85:
        a = -abs(rand_real(-3, 3))
        b = D(rng.randint(-60, 60) or 3)
    else:
        a = short_real(-2, 2, rng.random() < 0.3)
        b = D(rng.randint(-30, 30) or 2) if a < 0 else short_real(-2, 1, rng.random() < 0.5)
    return round_sig(a, 15), round_sig(b, 15)


def pow_reference(a, b, root=False):
    if a < 0:
        if b != b.to_integral_value() or b.adjusted() >= 22:
            return "undef"
        odd = int(b) % 2 == 1
    else:
        odd = False
    p = mpmath.power(abs(mpd(a)), 1 / mpd(b) if root else mpd(b))
    return -p if odd else p


def asin_arg():
    k = rng.random()
    if k < 0.6:
        return rand_real(-1, -1) if rng.random() < 0.5 else rand_real(-12, -2)
    if k < 0.8:
        v = round_sig(1 - abs(rand_real(-15, -2)), 15)
        return -v if rng.random() < 0.5 else v
    return short_real(-3, -1, rng.random() < 0.5)


def any_arg():
    k = rng.random()
    if k < 0.5:
        return rand_real(-3, 3)
    if k < 0.75:
        return rand_real(-999, 999)
    return short_real(-5, 5, rng.random() < 0.5)


def hyp_arg():
    k = rng.random()
    if k < 0.5:
        return rand_real(-1, 1)
    if k < 0.75:
        return rand_real(-6, -2)
    if k < 0.9:
        v = rand_real(2, 3)
        return round_sig(v * D("0.5"), 15) if abs(v) > 2300 else v
    return short_real(-3, 2, rng.random() < 0.5)


def small_arg():
    v = rand_real(-60, -8) if rng.random() < 0.8 else rand_real(-999, -8)
    return v if abs(v) <= D("1e-7") else D("1e-7")


def atanh_arg():
    k = rng.random()
    if k < 0.6:
        return rand_real(-7, -1)
    v = round_sig(1 - abs(rand_real(-15, -2)), 15)
    return -v if rng.random() < 0.5 else v


def acosh_arg():
    k = rng.random()
    if k < 0.3:
        return round_sig(1 + abs(rand_real(-15, -1)), 15)
    if k < 0.8:
        return abs(rand_real(0, 6))
    return abs(rand_real(6, 999))


def G(v):
    return v * 200 / mp.pi  # radians to grads


ONE = {
    38: ("log10", positive_arg, lambda x: mpmath.log10(mpd(x))),
    39: ("ln", positive_arg, lambda x: mpmath.log(mpd(x))),
    40: ("log10p1", log1p_arg, lambda x: "-inf" if x == -1 else mpmath.log1p(mpd(x)) / mpmath.log(10)),
    41: ("ln1p", log1p_arg, lambda x: "-inf" if x == -1 else mpmath.log1p(mpd(x))),
    42: ("pow10", pow10_arg, lambda x: mpmath.power(10, mpd(x))),
    43: ("pow10m1", pow10_arg, lambda x: mpmath.expm1(mpd(x) * mpmath.log(10))),
    44: ("exp", exp_arg, lambda x: mpmath.exp(mpd(x))),
    50: ("asin", asin_arg, lambda x: G(mpmath.asin(mpd(x)))),
    51: ("acos", asin_arg, lambda x: G(mpmath.acos(mpd(x)))),
    52: ("atan", any_arg, lambda x: G(mpmath.atan(mpd(x)))),
    53: ("sinh", hyp_arg, lambda x: mpmath.sinh(mpd(x))),
    54: ("cosh", hyp_arg, lambda x: mpmath.cosh(mpd(x))),
    55: ("tanh", hyp_arg, lambda x: mpmath.tanh(mpd(x))),
    56: ("asinh", any_arg, lambda x: mpmath.asinh(mpd(x))),
    57: ("acosh", acosh_arg, lambda x: mpmath.acosh(mpd(x))),
    58: ("atanh", atanh_arg, lambda x: mpmath.atanh(mpd(x))),
    59: ("sinh small", small_arg, lambda x: mpmath.sinh(mpd(x))),
    60: ("tanh small", small_arg, lambda x: mpmath.tanh(mpd(x))),
    61: ("asinh small", small_arg, lambda x: mpmath.asinh(mpd(x))),
    62: ("atanh small", small_arg, lambda x: mpmath.atanh(mpd(x))),
}


def main():
    lines = []
    ties = 0

    def emit(slot, unit, x, y, value):
        nonlocal ties
        text, flag = expected(value)
        ties += flag == "T"
        lines.append("%d %d %s %s %s %s" % (slot, unit, fmt_in(x), "-" if y is None else fmt_in(y), text, flag))

    for slot, (_, gen, fn) in ONE.items():
        for _ in range(PER_FUNCTION):
            x = round_sig(gen(), 15)
            if x == 0:
                x = D(1)
            if slot in (38, 39) and x <= 0:
                x = abs(x) or D(1)
            if slot in (40, 41) and x < -1:
                x = D(-1)
            emit(slot, 0, x, None, fn(x))
    for slot in (45, 46):
        for _ in range(PER_FUNCTION):
            a, b = pow_args()
            if a == 0:
                a = D(2)
            if b == 0:
                b = D(3)
            emit(slot, 0, a, b, pow_reference(a, b, slot == 46))
    for slot, fn in ((47, "sin"), (48, "cos"), (49, "tan")):
        for unit in range(3):
            for _ in range(PER_TRIG_UNIT):
                x = trig_arg(unit)
                if x == 0:
                    x = D(1)
                emit(slot, unit, x, None, trig_reference(fn, x, unit))
    OUT.parent.mkdir(parents=True, exist_ok=True)
    header = ["# Generated by tools/gen_sh_func_cases.py (python3-mpmath %s, 40 digits)." % mpmath.__version__,
              "# slot unit x y expected flag; see the script for the format."]
    OUT.write_text("\n".join(header + lines) + "\n")
    print("%d cases, %d ties" % (len(lines), ties))


if __name__ == "__main__":
    main()
