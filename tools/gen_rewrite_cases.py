#!/usr/bin/env python3
"""Cases for the rewriting commands: common denominators (combine, numerator,
denominator), the trigonometric expansion and collection (tExpand, tCollect),
the exponential rewrites (trigToExp, expToTrig), the inverse functions as
logarithms and the split of powers.

How the expected values are made, independently of the C++ code: each input
is built in sympy (Debian's python3-sympy 1.11, needed only to rerun this
script) and sympy's own rewrite of it is computed as well (together and
fraction, expand_trig, TR8, rewrite(exp), rewrite(cos), rewrite(log)), then
checked to agree with the input at the sample points, so that a case only
lands here when the identity holds. The values of the input at eight
rational points x, y in [0.2, 0.9] come from sympy's evalf at 30 digits. The
test rewrites the same input with the calculator, evaluates its result at
the points and compares with these values to 12 digits; numerator and
denominator are compared through their quotient.

Lines:
    <command> | <input in the kernel's test notation> |
        <x1> <y1> <re1> <im1> ; ... ; <x8> <y8> <re8> <im8>
(points as p/q, values as decimals). Commands: combine, numden, texpand,
tcollect, trigtoexp, exptotrig, arctoln, splitpowers.

Rerun (the output is deterministic):
    /usr/bin/python3 tools/gen_rewrite_cases.py > tests/data/rewrite_cases.txt
"""

import random

import sympy
from sympy.simplify.fu import TR8

X, Y = sympy.symbols("x y")
POINTS = 8
DIGITS = 30

FUNCTION_NAMES = {
    sympy.sin: "sin", sympy.cos: "cos", sympy.tan: "tan",
    sympy.sinh: "sinh", sympy.cosh: "cosh", sympy.tanh: "tanh",
    sympy.asin: "k24", sympy.acos: "k25", sympy.atan: "k26",
    sympy.asinh: "k30", sympy.acosh: "k31", sympy.atanh: "k32",
    sympy.log: "ln",
}


def tree(e):
    """The kernel's test notation of a sympy expression."""
    if e is sympy.pi:
        return "pi"
    if e is sympy.E:
        return "e"
    if e is sympy.I:
        return "cplx(0,1)"
    if e.is_Integer:
        return str(int(e))
    if e.is_Rational:
        return "rat(%d,%d)" % (e.p, e.q)
    if e.is_Symbol:
        return str(e)
    if e.is_Add:
        return "plus(" + ",".join(tree(a) for a in e.args) + ")"
    if e.is_Mul:
        return "times(" + ",".join(tree(a) for a in e.args) + ")"
    if e.is_Pow:
        return "pow(" + tree(e.base) + "," + tree(e.exp) + ")"
    if isinstance(e, sympy.exp):
        return "pow(e," + tree(e.args[0]) + ")"
    name = FUNCTION_NAMES.get(e.func)
    if name:
        return name + "(" + tree(e.args[0]) + ")"
    raise ValueError("no tree form for %r" % (e,))


def linear(rng, names=(X, Y), low=-2, high=3):
    """a x + b y + c with small integers, not constant."""
    while True:
        e = sum(rng.randint(low, high) * v for v in names) + rng.randint(-1, 1)
        if e.free_symbols:
            return e


def multiple(rng):
    return rng.choice([2, 3, 4, -2]) * rng.choice([X, Y])


def trig_of(rng, family, arg):
    return rng.choice(family)(arg)


CIRCULAR = [sympy.sin, sympy.cos]
HYPERBOLIC = [sympy.sinh, sympy.cosh]


def texpand_cases(rng):
    cases = [sympy.sin(2 * X), sympy.cos(X + Y), sympy.tan(X + Y), sympy.sin(3 * X),
             sympy.cos(4 * X), sympy.tan(2 * X), sympy.tanh(X + Y), sympy.sinh(2 * X),
             sympy.cosh(X - Y), sympy.sin(X + sympy.pi / 4), sympy.sin(2 * X + Y) * sympy.cos(Y)]
    for _ in range(14):
        fn = rng.choice([sympy.sin, sympy.cos, sympy.sinh, sympy.cosh, sympy.tan])
        arg = rng.choice([linear(rng), multiple(rng), multiple(rng) + rng.choice([X, Y])])
        cases.append(fn(arg))
    return [(c, sympy.expand_trig(c)) for c in cases]


def tcollect_cases(rng):
    cases = [sympy.sin(X) ** 2, sympy.sin(X) * sympy.cos(X), sympy.cos(X) ** 3,
             sympy.sin(X) * sympy.sin(Y), sympy.tan(X) ** 2, sympy.sinh(X) ** 2,
             (sympy.sin(X) + sympy.cos(X)) ** 2, sympy.sin(X) ** 2 / sympy.cos(Y),
             sympy.sin(X) ** 4 * sympy.cos(X) ** 2, sympy.cosh(X) * sympy.sinh(Y)]
    for _ in range(14):
        family = rng.choice([CIRCULAR, CIRCULAR, HYPERBOLIC])
        e = sympy.Integer(rng.choice([1, 2, -3]))
        for _ in range(rng.randint(2, 3)):
            e *= trig_of(rng, family, rng.choice([X, Y, 2 * X, X + Y])) ** rng.randint(1, 2)
        cases.append(e)
    return [(c, TR8(c)) for c in cases]


def trigtoexp_cases(rng):
    cases = [sympy.cos(X), sympy.sin(X), sympy.tan(X), sympy.sinh(X), sympy.cosh(X),
             sympy.tanh(X), sympy.sin(X) * sympy.cos(Y)]
    for _ in range(8):
        fn = rng.choice([sympy.sin, sympy.cos, sympy.tan, sympy.sinh, sympy.cosh, sympy.tanh])
        cases.append(rng.randint(1, 3) * fn(linear(rng)) + rng.choice([X, Y, 1]))
    return [(c, c.rewrite(sympy.exp)) for c in cases]


def exptotrig_cases(rng):
    cases = [sympy.exp(sympy.I * X), sympy.E, sympy.exp(X), sympy.exp(2 + sympy.I * X),
             sympy.exp(X) * sympy.exp(sympy.I * Y), sympy.exp(-sympy.I * X) + X]
    for _ in range(8):
        cases.append(sympy.exp(linear(rng) + rng.randint(-2, 2) * sympy.I * rng.choice([X, Y]))
                     * rng.randint(1, 3))
    return [(c, c.rewrite(sympy.cos)) for c in cases]


def arctoln_cases():
    cases = [sympy.asinh(X), sympy.asin(X / 2), sympy.acos(X / 2), sympy.atan(X),
             sympy.acosh(X + 1), sympy.atanh(X / 2), sympy.atan(X + Y) + sympy.asinh(Y)]
    return [(c, c.rewrite(sympy.log)) for c in cases]


def rational_function(rng):
    terms = []
    for _ in range(rng.randint(2, 3)):
        num = rng.choice([1, 2, -1, X, Y, X + 1])
        den = rng.choice([X, Y, X + 1, X - Y, 2 * X, 3 * X, X ** 2 - 1, X * Y, X + Y + 2])
        terms.append(num / den)
    return sum(terms, sympy.Integer(0))


def combine_cases(rng):
    # sympy joins 1/(2x) + 1/(3x) as it builds them: the sum is kept as typed.
    cases = [1 / X + 1 / Y, sympy.Add(1 / (2 * X), 1 / (3 * X), evaluate=False),
             (1 / X + 1) ** 2,
             X / (X ** 2 - 1) + 1 / (X - 1), sympy.Rational(1, 2) + X / 3]
    for _ in range(10):
        cases.append(rational_function(rng))
    return [(c, sympy.together(c)) for c in cases]


def numden_cases(rng):
    cases = [sympy.Mul(X ** 2 - 1, 1 / (X - 1), evaluate=False), 1 / X + 1 / Y, X ** -2,
             sympy.Rational(3, 4) * X]
    for _ in range(8):
        cases.append(rational_function(rng))
    out = []
    for c in cases:
        num, den = sympy.fraction(sympy.together(c))
        out.append((c, num / den))
    return out


def splitpowers_cases():
    cases = [8 ** X, sympy.Rational(2, 3) ** X, 6 ** (X + 1), 6 ** X, 12 ** (2 * X + Y),
             4 ** (X * Y) * 9 ** Y, 2 ** (3 * X)]
    return [(c, sympy.powsimp(c)) for c in cases]


def points(rng):
    out = []
    for _ in range(POINTS):
        out.append((sympy.Rational(rng.randint(20, 90), 100),
                    sympy.Rational(rng.randint(20, 90), 100)))
    return out


def value(e, x, y):
    v = sympy.N(e.subs({X: x, Y: y}), DIGITS)
    re, im = v.as_real_imag()
    return sympy.N(re, DIGITS), sympy.N(im, DIGITS)


def line(command, case, rewritten, rng):
    samples = []
    for x, y in points(rng):
        re, im = value(case, x, y)
        ore, oim = value(rewritten, x, y)
        scale = max(1, abs(re), abs(im))
        assert abs(re - ore) < 1e-20 * scale and abs(im - oim) < 1e-20 * scale, (case, x, y)
        samples.append("%d/%d %d/%d %s %s" % (x.p, x.q, y.p, y.q,
                                             sympy.sstr(re, full_prec=False),
                                             sympy.sstr(im, full_prec=False)))
    return "%s | %s | %s" % (command, tree(case), " ; ".join(samples))


def main():
    rng = random.Random(20261215)
    groups = [
        ("combine", combine_cases(rng)),
        ("numden", numden_cases(rng)),
        ("texpand", texpand_cases(rng)),
        ("tcollect", tcollect_cases(rng)),
        ("trigtoexp", trigtoexp_cases(rng)),
        ("exptotrig", exptotrig_cases(rng)),
        ("arctoln", arctoln_cases()),
        ("splitpowers", splitpowers_cases()),
    ]
    for command, cases in groups:
        for case, rewritten in cases:
            print(line(command, case, rewritten, rng))


if __name__ == "__main__":
    main()
