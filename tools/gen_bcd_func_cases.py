#!/usr/bin/python3
"""Random cases for the elementary functions and complex operations of the
number engine, with results computed independently by mpmath.

How the table was produced:
    /usr/bin/python3 tools/gen_bcd_func_cases.py > tests/data/bcd_func_cases.txt
with python3-mpmath (Debian package), seed 20240505, at 60 significant digits.
Arguments are random decimals of 15 significant digits (exact as decimal
reals); every expected result is the exact value rounded half up to 15
significant digits. Arguments and results stay inside the double range so the
double-precision back-end can run the same table.

Arguments whose result depends too strongly on the argument's last digits
(condition number above 100: sines near their zeros, logarithms near 1, ...)
are skipped, so a back-end that reads its argument as a double is judged on
its arithmetic, not on the argument's rounding.

Where the engine uses its 15-digit half turn (3.14159265358980) in place of
pi, the expected value uses it too: the angle of a point left of the y axis
in radians, and the imaginary part of a logarithm there. Likewise the
handheld's sine, cosine and tangent take an angle in radians as a fraction of
that half turn (its factor to grads is 200 / 3.14159265358980): the expected
value in radians (for the complex exponential as well) is the function at
x pi / 3.14159265358980. The double-precision back-end differs from it by far
less than its own 13-digit tolerance.

Line format (fields separated by spaces, "-" for an unused field):
    name unit a b c d want_re want_im
unit is the angle unit (0 degrees, 1 radians, 2 grads) or "-". Real functions
use a (and b); complex operations take z = a + bi and w = c + di.
"""

import random
from decimal import ROUND_HALF_UP, Context, Decimal

import mpmath
from mpmath import mp, mpf

mp.dps = 60
SEED = 20240505
PER_FUNCTION = 40
HALF_TURN_15 = mpf("3.14159265358980")
MAX_CONDITION = 100

rng = random.Random(SEED)


def digits15(v):
    """v rounded half up to 15 significant digits, as "d.ddddddddddddddeN"."""
    if v == 0:
        return "0"
    d = Decimal(mpmath.nstr(v, 40, min_fixed=1, max_fixed=0))
    r = Context(prec=15, rounding=ROUND_HALF_UP).plus(d)
    sign, digs, exp = r.as_tuple()
    digs = "".join(map(str, digs)).ljust(15, "0")[:15]
    e = exp + len(r.as_tuple().digits) - 1
    return ("-" if sign else "") + digs[0] + "." + digs[1:] + "e" + str(e)


def rand15(lo, hi, log=False, signed=False):
    """A random 15-digit decimal in [lo, hi] (log-uniform when log)."""
    if log:
        v = mpmath.power(10, rng.uniform(float(mpmath.log10(lo)), float(mpmath.log10(hi))))
    else:
        v = mpf(rng.uniform(lo, hi))
    s = digits15(v)
    if signed and rng.random() < 0.5:
        s = "-" + s if not s.startswith("-") else s[1:]
    return s


def to_mpf(s):
    return mpf(s)


def angle_factor(unit):
    """Radians to the unit."""
    return {0: 180 / mp.pi, 1: mpf(1), 2: 200 / mp.pi}[unit]


def handheld_radians(x):
    """The true angle the handheld's trigonometry works on for x radians."""
    return x * mp.pi / HALF_TURN_15


def condition(f, x):
    y = f(x)
    if y == 0:
        return mpmath.inf
    return abs(x * mpmath.diff(f, x) / y)


lines = []


def emit(name, unit, args, want):
    args = list(args) + ["-"] * (4 - len(args))
    want = list(want) + ["-"] * (2 - len(want))
    lines.append(" ".join([name, "-" if unit is None else str(unit)] + args + want))


def real_cases(name, f, gen, unit=None, count=PER_FUNCTION):
    made = 0
    while made < count:
        a = gen()
        x = to_mpf(a)
        try:
            y = f(x)
        except (ValueError, ZeroDivisionError):
            continue
        if not mpmath.isfinite(y) or (y != 0 and not (mpf("1e-300") < abs(y) < mpf("1e300"))):
            continue
        if condition(f, x) > MAX_CONDITION:
            continue
        emit(name, unit, [a], [digits15(y)])
        made += 1


# --- one real argument -----------------------------------------------------

real_cases("sqrt", mpmath.sqrt, lambda: rand15(1e-300, 1e300, log=True))
real_cases("exp", mpmath.exp, lambda: rand15(-690, 690))
real_cases("pow10", lambda x: mpmath.power(10, x), lambda: rand15(-299, 299))
real_cases("pow10m1", lambda x: mpmath.power(10, x) - 1, lambda: rand15(1e-12, 2, log=True, signed=True))
real_cases("ln", mpmath.ln, lambda: rand15(1e-300, 1e300, log=True))
real_cases("log10", mpmath.log10, lambda: rand15(1e-300, 1e300, log=True))
real_cases("ln1p", lambda x: mpmath.log1p(x), lambda: rand15(1e-12, 0.99, log=True, signed=True))
real_cases("log10p1", lambda x: mpmath.log1p(x) / mpmath.ln(10), lambda: rand15(1e-12, 1e6, log=True))
real_cases("sinh", mpmath.sinh, lambda: rand15(1e-12, 690, log=True, signed=True))
real_cases("cosh", mpmath.cosh, lambda: rand15(1e-3, 690, log=True, signed=True))
real_cases("tanh", mpmath.tanh, lambda: rand15(1e-12, 15, log=True, signed=True))
real_cases("asinh", mpmath.asinh, lambda: rand15(1e-12, 1e300, log=True, signed=True))
real_cases("acosh", mpmath.acosh, lambda: rand15(1.001, 1e300, log=True))
real_cases("atanh", mpmath.atanh, lambda: rand15(1e-12, 0.999, log=True, signed=True))

TRIG_RANGE = {0: 1080, 1: 19, 2: 1200}
for unit in (0, 1, 2):
    k = 1 / angle_factor(unit)  # unit to radians
    for name, f in (("sin", mpmath.sin), ("cos", mpmath.cos), ("tan", mpmath.tan)):
        real_cases(name, lambda x, f=f, k=k, unit=unit: f(handheld_radians(x) if unit == 1 else x * k), lambda: rand15(1e-3, TRIG_RANGE[unit], log=True, signed=True),
                   unit, 20)
    g = angle_factor(unit)
    real_cases("asin", lambda x, g=g: mpmath.asin(x) * g, lambda: rand15(1e-6, 1, log=True, signed=True), unit, 20)
    real_cases("acos", lambda x, g=g: mpmath.acos(x) * g, lambda: rand15(-1, 1), unit, 20)
    real_cases("atan", lambda x, g=g: mpmath.atan(x) * g, lambda: rand15(1e-6, 1e6, log=True, signed=True), unit, 20)

real_cases("degtounit", lambda x: x * mp.pi / 180, lambda: rand15(1e-3, 1e6, log=True, signed=True), 1, 10)
real_cases("degtounit", lambda x: x * 10 / 9, lambda: rand15(1e-3, 1e6, log=True, signed=True), 2, 10)
real_cases("radtounit", lambda x: x * 180 / mp.pi, lambda: rand15(1e-3, 1e6, log=True, signed=True), 0, 10)
real_cases("radtounit", lambda x: x * 200 / mp.pi, lambda: rand15(1e-3, 1e6, log=True, signed=True), 2, 10)

# --- two real arguments ----------------------------------------------------

made = 0
while made < PER_FUNCTION:
    if made % 4 == 3:  # a negative base with an integral exponent
        a = rand15(0.5, 20, signed=True)
        b = str(rng.randint(-60, 60))
    else:
        a = rand15(1e-3, 1e3, log=True)
        b = rand15(1e-3, 80, log=True, signed=True)
    x, y = to_mpf(a), to_mpf(b)
    if x == 0 or y == 0:
        continue
    v = mpmath.power(x, y)
    if abs(v) < mpf("1e-300") or abs(v) > mpf("1e300") or abs(y * mpmath.ln(abs(x))) > MAX_CONDITION:
        continue
    emit("power", None, [a, digits15(y) if "." in b else digits15(mpf(b))], [digits15(v)])
    made += 1

for _ in range(PER_FUNCTION):
    b = rng.choice([1, -1]) * rng.randint(1, 10 ** rng.randint(1, 9))
    a = rng.choice([1, -1]) * rng.randint(0, 10 ** 11)
    r = abs(a) % abs(b) * (1 if a >= 0 else -1)
    emit("remainder", None, [digits15(mpf(a)), digits15(mpf(b))], [digits15(mpf(r))])


def angle_of(x, y, unit):
    """Angle of (x, y) as the engine builds it: left of the y axis the
    half turn is added to the arctangent, in radians the 15-digit one."""
    t = mpmath.atan(y / x) * angle_factor(unit)
    if x > 0:
        return t
    half = {0: mpf(180), 1: HALF_TURN_15, 2: mpf(200)}[unit]
    return (half if y > 0 else -half) + t


for unit in (0, 1, 2):
    for _ in range(20):
        a = rand15(1e-5, 1e5, log=True, signed=True)
        b = rand15(1e-5, 1e5, log=True, signed=True)
        emit("angle", unit, [a, b], [digits15(angle_of(to_mpf(a), to_mpf(b), unit))])

# --- complex ---------------------------------------------------------------


def cpart():
    return rand15(1e-5, 1e5, log=True, signed=True)


def emit_complex(name, args, v):
    emit(name, None, args, [digits15(v.real), digits15(v.imag)])


for _ in range(PER_FUNCTION):
    a, b, c, d = cpart(), cpart(), cpart(), cpart()
    z, w = mpmath.mpc(to_mpf(a), to_mpf(b)), mpmath.mpc(to_mpf(c), to_mpf(d))
    emit_complex("cmul", [a, b, c, d], z * w)
    emit_complex("cdiv", [a, b, c, d], z / w)
    emit_complex("cabs", [a, b], mpmath.mpc(abs(z), 0))
    emit_complex("csqrt", [a, b], mpmath.sqrt(z))
    ln = mpmath.mpc(mpmath.ln(abs(z)), angle_of(z.real, z.imag, 1))
    emit_complex("cln", [a, b], ln)
    e = rand15(1e-3, 300, log=True, signed=True)
    t = rand15(1e-3, 30, log=True, signed=True)
    emit_complex("cexp", [e, t], mpmath.exp(mpmath.mpc(to_mpf(e), handheld_radians(to_mpf(t)))))

print(__doc__.strip().replace("\n", "\n# ").join(["# ", ""]))
print("\n".join(lines))
