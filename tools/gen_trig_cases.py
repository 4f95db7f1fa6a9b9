#!/usr/bin/env python3
"""Cases for the exact trigonometric values at rational multiples of pi and
for the decimal values of the trigonometric and hyperbolic functions.

How the expected values are made, independently of the C++ code: sympy
(1.14 here; any version that simplifies sin, cos and tan of k pi/n to radicals
for these n will do) gives the exact values for n dividing 12; for the fifths,
eighths and tenths of pi the classical values with nested square roots
(sin(pi/8) = sqrt(2 - sqrt(2))/2, cos(pi/5) = (1 + sqrt(5))/4, ...) are written
below for the first quadrant and carried around the circle by the symmetries.
Every exact value is checked against mpmath to 30 digits before it is
written, in the tests' tree notation (plus, times, pow, rat), followed by that
30-digit value. At other denominators the calculator keeps the function at
the angle brought into [0, pi/2] (sin(8 pi/7) = -sin(pi/7)); those lines give
that form, checked in the same way. mpmath at 30 digits also gives the
decimal and complex values.

Lines:
    exact <fn> <k> <n> <tree> <value>|undefined
        fn(k pi / n) for fn in sin cos tan, n in 1 2 3 4 5 6 8 10 12
        (k -24 .. 24, and -2n .. 2n) and n in 7 9 15 (k -2n .. 2n).
    inverse <fn> <tree> <p> <q>
        fn(tree) = p/q pi for fn in asin acos atan, at every table value.
    decimal <fn> <re> <im> <value re> <value im>
        fn(re + im i) from mpmath's principal values (see decimal_on_cut
        for the one place where the convention on a branch cut differs).

Rerun (the output is deterministic):
    python3 tools/gen_trig_cases.py > tests/data/trig_cases.txt
"""

import mpmath
import sympy

mpmath.mp.dps = 30


def tree(e):
    if e.is_Integer:
        return str(int(e))
    if e.is_Rational:
        return "rat(%d,%d)" % (e.p, e.q)
    if e.is_Add:
        return "plus(" + ",".join(tree(a) for a in e.args) + ")"
    if e.is_Mul:
        return "times(" + ",".join(tree(a) for a in e.args) + ")"
    if e.is_Pow:
        return "pow(" + tree(e.base) + "," + tree(e.exp) + ")"
    raise ValueError("no tree form for %r" % (e,))


FUNCTIONS = {"sin": sympy.sin, "cos": sympy.cos, "tan": sympy.tan}
INVERSES = {"asin": (sympy.asin, sympy.sin), "acos": (sympy.acos, sympy.cos),
            "atan": (sympy.atan, sympy.tan)}


R = sympy.sqrt


def quarter(x):
    """x/4 kept as a product: sympy would spread the 1/4 over a sum."""
    return sympy.Mul(sympy.Rational(1, 4), x, evaluate=False)


# sin(j pi/120) and tan(j pi/120) in the first quadrant, at the angles of the
# fifths, eighths and tenths of pi.
FIRST_SIN = {
    0: sympy.Integer(0), 12: quarter(R(5) - 1), 15: R(2 - R(2)) / 2, 24: R(10 - 2 * R(5)) / 4,
    30: R(2) / 2, 36: quarter(R(5) + 1), 45: R(2 + R(2)) / 2, 48: R(10 + 2 * R(5)) / 4,
    60: sympy.Integer(1),
}
FIRST_TAN = {
    0: sympy.Integer(0), 12: R(25 - 10 * R(5)) / 5, 15: R(2) - 1, 24: R(5 - 2 * R(5)),
    30: sympy.Integer(1), 36: R(25 + 10 * R(5)) / 5, 45: R(2) + 1, 48: R(5 + 2 * R(5)),
}


def first_quadrant(name, k, n):
    """fn(k pi/n) = sign * fn(m pi/n) with m/n in [0, 1/2]."""
    if name == "tan":
        m, sign = k % n, 1
        if 2 * m > n:
            m, sign = n - m, -1
        return sign, m
    m, sign = k % (2 * n), 1
    if name == "sin":
        if m >= n:
            m, sign = m - n, -1
        if 2 * m > n:
            m = n - m
    else:
        if m > n:
            m = 2 * n - m
        if 2 * m > n:
            m, sign = n - m, -1
    return sign, m


def classical(name, k, n):
    sign, m = first_quadrant(name, k, n)
    j = m * (120 // n)
    if name == "tan" and j == 60:
        return sympy.zoo
    v = FIRST_SIN[j] if name == "sin" else FIRST_SIN[60 - j] if name == "cos" else FIRST_TAN[j]
    return v if sign > 0 or v == 0 else sympy.Mul(-1, v, evaluate=False)


def kept(name, k, n):
    """The function node the calculator keeps, as a tree, and its value."""
    sign, m = first_quadrant(name, k, n)
    node = "%s(times(rat(%d,%d),pi))" % (name, m, n) if m else "%s(0)" % name
    if 2 * m == n or m == 0:
        raise ValueError("a table angle: %s %d %d" % (name, k, n))
    value = sign * FUNCTIONS[name](sympy.Rational(m, n) * sympy.pi)
    return (node if sign > 0 else "times(-1,%s)" % node), value


def checked(value, name, k, n):
    """The 30-digit value of an exact form, which must be fn(k pi / n)."""
    got = mpmath.mpf(sympy.N(value, 40))
    want = MPMATH[name](mpmath.mpf(k) * mpmath.pi / n)
    assert abs(got - want) < mpmath.mpf(10) ** -30, (name, k, n, value)
    return mpmath.nstr(got, 30)


MPMATH = {"sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan}


def main():
    mpmath.mp.dps = 40
    for name, f in FUNCTIONS.items():
        for n in (1, 2, 3, 4, 5, 6, 8, 10, 12):
            for k in sorted(set(range(-24, 25)) | set(range(-2 * n, 2 * n + 1))):
                if n in (5, 8, 10):
                    v = classical(name, k, n)
                else:
                    v = f(sympy.Rational(k, n) * sympy.pi)
                    v = v if v is sympy.zoo else sympy.radsimp(v)
                if v is sympy.zoo:
                    print("exact", name, k, n, "undefined")
                else:
                    print("exact", name, k, n, tree(v), checked(v, name, k, n))
        for n in (7, 9, 15):
            for k in range(-2 * n, 2 * n + 1):
                if k % n == 0 or (2 * k) % n == 0 or sympy.gcd(k, n) != 1:
                    continue
                node, v = kept(name, k, n)
                print("exact", name, k, n, node, checked(v, name, k, n))
    mpmath.mp.dps = 30
    for name, (inv, fwd) in INVERSES.items():
        seen = set()
        for k in range(-12, 13):
            v = sympy.radsimp(fwd(sympy.Rational(k, 12) * sympy.pi))
            if v is sympy.zoo or v in seen:
                continue
            seen.add(v)
            angle = sympy.nsimplify(inv(v) / sympy.pi)
            if not angle.is_Rational:
                angle = sympy.Rational(int(round(float(inv(v) / sympy.pi) * 12)), 12)
                assert abs(float(inv(v)) - float(angle * sympy.pi)) < 1e-12
            print("inverse", name, tree(v), angle.p, angle.q)
    decimal = {
        "sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan,
        "sinh": mpmath.sinh, "cosh": mpmath.cosh, "tanh": mpmath.tanh,
        "asin": mpmath.asin, "acos": mpmath.acos, "atan": mpmath.atan,
        "asinh": mpmath.asinh, "acosh": mpmath.acosh, "atanh": mpmath.atanh,
    }
    # On the branch cut of artanh (real x > 1) mpmath takes the value from
    # below the cut; the logarithm form ln((1 + z)/(1 - z))/2, which the
    # calculator uses, takes it from above. Every other case here agrees
    # with mpmath's principal values.
    decimal_on_cut = {"atanh": lambda z: mpmath.log((1 + z) / (1 - z)) / 2}
    points = [(0.5, 0), (-1.25, 0), (0.3, 0.7), (-2.5, 1.5), (1.2, -0.4)]
    for name, f in decimal.items():
        for re, im in points:
            v = mpmath.mpc(f(mpmath.mpc(mpmath.mpf(str(re)), mpmath.mpf(str(im)))))
            print("decimal", name, re, im, mpmath.nstr(v.real, 17), mpmath.nstr(v.imag, 17))
    for name in ("asin", "acos", "acosh", "atanh"):
        re = 2 if name != "acosh" else 0.5
        f = decimal_on_cut.get(name, decimal[name])
        v = mpmath.mpc(f(mpmath.mpc(re, 0)))
        print("decimal", name, re, 0, mpmath.nstr(v.real, 17), mpmath.nstr(v.imag, 17))


if __name__ == "__main__":
    main()
