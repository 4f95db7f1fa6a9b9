#!/usr/bin/env python3
"""Cases for the complex expansion (cExpand, re, im).

How the expected values are made, independently of the C++ code: each case is
a random expression in the real symbols x and y, written twice from the same
random structure, once in the tests' tree notation and once as a sympy
expression. sympy's expand_complex rewrites it as real part plus i times
imaginary part, and sympy's re and im of that expansion are evaluated at 10
random real points (x, y) with 30 digits. The generator also checks that the
expansion agrees with the unexpanded expression at every point. Points next
to the branch cut of a logarithm, or where a part exceeds 1E8, are not used.

Made with sympy 1.14 (the version installed here); the script uses only
expand_complex, re, im and evalf, which behave alike in 1.11.

Lines:
    case <tree>
    point <x> <y> <re> <im>        (10 after each case)

Rerun (the output is deterministic):
    python3 tools/gen_complex_cases.py > tests/data/complex_cases.txt
"""

import random

import sympy

X, Y = sympy.symbols("x y", real=True)
I = sympy.I

UNARY = {
    "sin": sympy.sin, "cos": sympy.cos, "tan": sympy.tan,
    "sinh": sympy.sinh, "cosh": sympy.cosh, "tanh": sympy.tanh,
    "ln": sympy.log, "abs": sympy.Abs, "re": sympy.re, "im": sympy.im,
}


def atom(rng):
    choice = rng.choice(["x", "y", "x", "y", "int", "rat", "i", "pi", "z", "z"])
    if choice == "x":
        return "x", X
    if choice == "y":
        return "y", Y
    if choice == "int":
        n = rng.choice([-3, -2, -1, 1, 2, 3])
        return str(n), sympy.Integer(n)
    if choice == "rat":
        return "rat(1,2)", sympy.Rational(1, 2)
    if choice == "i":
        return "cplx(0,1)", I
    if choice == "pi":
        return "pi", sympy.pi
    # A complex-valued sum, so that most trees have both parts.
    a = rng.choice([("x", X), ("y", Y), ("1", sympy.Integer(1))])
    b = rng.choice([("x", X), ("y", Y), ("2", sympy.Integer(2))])
    return "plus(%s,times(cplx(0,1),%s))" % (a[0], b[0]), a[1] + I * b[1]


def expr(rng, depth):
    if depth == 0 or rng.random() < 0.2:
        return atom(rng)
    kind = rng.choice(["plus", "times", "pow", "exp", "fn", "fn", "sqrt"])
    if kind in ("plus", "times"):
        a, b = expr(rng, depth - 1), expr(rng, depth - 1)
        if kind == "plus":
            return "plus(%s,%s)" % (a[0], b[0]), a[1] + b[1]
        return "times(%s,%s)" % (a[0], b[0]), a[1] * b[1]
    if kind == "pow":
        a = expr(rng, depth - 1)
        n = rng.choice([-2, -1, 2, 3])
        return "pow(%s,%d)" % (a[0], n), a[1] ** n
    if kind == "exp":
        a = expr(rng, depth - 1)
        return "pow(e,%s)" % a[0], sympy.exp(a[1])
    if kind == "sqrt":
        re, im = rng.choice([(3, 4), (-5, 12), (1, -1), (-2, 0), (0, 2)])
        text = "cplx(%d,%d)" % (re, im) if im else str(re)
        return "pow(%s,rat(1,2))" % text, sympy.sqrt(sympy.Integer(re) + im * I)
    name = rng.choice(sorted(UNARY))
    a = expr(rng, depth - 1)
    return "%s(%s)" % (name, a[0]), UNARY[name](a[1])


def value(e, x, y):
    return sympy.N(e.subs({X: x, Y: y}), 30)


def main():
    rng = random.Random(58)
    made = 0
    seen = set()
    while made < 200:
        text, e = expr(rng, 3)
        if text in seen or "(" not in text or not e.has(X, Y) or e.has(sympy.zoo, sympy.nan):
            continue
        logs = e.atoms(sympy.log)
        expanded = sympy.expand_complex(e)
        re, im = sympy.re(expanded), sympy.im(expanded)
        points = []
        for _ in range(10):
            x = sympy.Rational(rng.randint(-1900, 1900), 1000)
            y = sympy.Rational(rng.randint(-1900, 1900), 1000)
            # Next to the branch cut of a logarithm (its argument within
            # 1/1000 of the negative real axis) the value hangs on the last
            # digits of the argument; such points are skipped.
            if any(abs(abs(sympy.arg(value(l.args[0], x, y))) - sympy.pi) < 1e-3 for l in logs):
                break
            vr, vi, v = value(re, x, y), value(im, x, y), value(e, x, y)
            if not (vr.is_real and vi.is_real) or v.has(sympy.zoo, sympy.nan):
                break
            # Points near a pole or where the values grow too large for a
            # 14-digit check are skipped.
            if abs(vr) > 1e8 or abs(vi) > 1e8:
                break
            assert abs(vr + I * vi - v) <= 1e-20 * max(1, abs(v)), (text, x, y)
            points.append((x, y, vr, vi))
        if len(points) < 10:
            continue
        # Mostly trees with an imaginary part: real ones test little.
        if all(p[3] == 0 for p in points) and rng.random() < 0.8:
            continue
        seen.add(text)
        made += 1
        print("case", text)
        for x, y, vr, vi in points:
            print("point", float(x), float(y), "%.20e" % vr, "%.20e" % vi)


if __name__ == "__main__":
    main()
