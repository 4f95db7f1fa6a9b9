#!/usr/bin/env python3
"""Cases for the exact trigonometric values at rational multiples of pi and
for the decimal values of the trigonometric and hyperbolic functions.

How the expected values are made, independently of the C++ code: sympy
(1.14 here; any version that simplifies sin, cos and tan of k pi/n to radicals
for these n will do) gives the exact values, which are written in the tests'
tree notation (plus, times, pow, rat); mpmath at 30 digits gives the decimal
and complex values.

Lines:
    exact <fn> <k> <n> <tree>|undefined
        fn(k pi / n) for fn in sin cos tan, n in 1 2 3 4 6 12, k -24 .. 24.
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


def main():
    for name, f in FUNCTIONS.items():
        for n in (1, 2, 3, 4, 6, 12):
            for k in range(-24, 25):
                v = f(sympy.Rational(k, n) * sympy.pi)
                text = "undefined" if v is sympy.zoo else tree(sympy.radsimp(v))
                print("exact", name, k, n, text)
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
