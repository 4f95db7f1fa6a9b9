#!/usr/bin/env python3
"""Expressions for simplify and diff with their values at random points, for
the simplifier's and the differentiator's oracle test.

How the expected values are made, independently of the C++ code: sympy
(needed only to rerun this script; it was run with Debian's python3-sympy)
rewrites each simplify case with the routine of its family (simplify for
trigonometric and general cases, radsimp for denominators with roots,
sqrtdenest for nested roots, logcombine for logarithms) and differentiates
each diff case; the rewritten form is checked against the input at every
point, and the values of the input (simplify) or of sympy's derivative
(diff) are written with 20 significant digits. The test evaluates the
handheld's simplify(e) and diff(e, x) at the same points and also checks that
simplify never returns a form dearer than its input.

Points are random in [0.15, 0.85] for x and [1.1, 1.9] for y, so that every
case is real and away from its singular points; seeded, so the output is
deterministic.

Expressions are written once in a small common syntax (functions sin ... atanh,
exp, ln, log10, sqrt, abs; ^ for powers; * for products) and turned into
sympy input and into the handheld's typed text (in the notation of the text
tests: {EE92} the multiplication sign, {EE50} the root sign, {EE02} e,
{EE04} pi, {EDFC} the inverse mark).

Lines:
    S|<typed expression>|x=<v>,y=<v>|<value>      a simplify case at one point
    D|<typed expression>|x=<v>,y=<v>|<value>      a diff(expression, x) case

Rerun:
    python3 tools/gen_simplify_cases.py > tests/data/simplify_cases.txt
"""

import random
import re
import sys

import sympy

X, Y = sympy.symbols("x y", positive=True)
POINTS = 8
DIGITS = 20
DIFF_CASES = 150

FUNCTIONS = {
    "asinh": ("asinh", "sinh{EDFC}"),
    "atanh": ("atanh", "tanh{EDFC}"),
    "asin": ("asin", "sin{EDFC}"),
    "acos": ("acos", "cos{EDFC}"),
    "atan": ("atan", "tan{EDFC}"),
    "sinh": ("sinh", "sinh"),
    "cosh": ("cosh", "cosh"),
    "tanh": ("tanh", "tanh"),
    "sin": ("sin", "sin"),
    "cos": ("cos", "cos"),
    "tan": ("tan", "tan"),
    "exp": ("exp", "{EE02}^"),
    "ln": ("log", "ln"),
    "log10": ("log10", "log"),
    "sqrt": ("sqrt", "{EE50}"),
    "abs": ("Abs", "abs"),
}
TOKEN = re.compile(r"[A-Za-z_][A-Za-z_0-9]*|\d+\.?\d*|\S")


def to_sympy(text):
    out = []
    for tok in TOKEN.findall(text):
        if tok in FUNCTIONS:
            out.append(FUNCTIONS[tok][0])
        elif tok == "^":
            out.append("**")
        elif tok == "pi":
            out.append("pi")
        else:
            out.append(tok)
    return "".join(out)


def to_typed(text):
    out = []
    toks = TOKEN.findall(text)
    # exp(u) becomes (e^(u)), so that a power of it stays a power of it.
    closes = []
    depth = 0
    for i, tok in enumerate(toks):
        if tok == "(":
            depth += 1
        elif tok == ")":
            depth -= 1
            if closes and closes[-1] == depth:
                closes.pop()
                out.append("))")
                continue
        if tok == "exp":
            closes.append(depth)
            out.append("({EE02}^")
            continue
        if tok in FUNCTIONS:
            out.append(FUNCTIONS[tok][1])
        elif tok == "*":
            out.append("{EE92}")
        elif tok == "pi":
            out.append("{EE04}")
        else:
            out.append(tok)
    return "".join(out)


def parse(text):
    return sympy.sympify(
        to_sympy(text),
        locals={"x": X, "y": Y, "log10": lambda t: sympy.log(t, 10), "Abs": sympy.Abs},
    )


# --- the simplify cases, by family ------------------------------------------------

def trig_cases(rng):
    args = ["x", "2*x", "x+y", "x^2", "x*y", "3*x+1"]
    cases = []
    for a in args:
        cases += [
            f"sin({a})^2+cos({a})^2",
            f"cosh({a})^2-sinh({a})^2",
            f"sin({a})^2*cos({a})^(-1)",
            f"sin({a})*cos({a})^(-2)",
            f"sqrt(1-sin({a})^2)",
            f"sqrt(1+sinh({a})^2)",
            f"tan({a})*cos({a})",
            f"(1-cos({a})^2)/sin({a})",
        ]
    small = ["x", "x/2", "x*y/4", "x^2"]
    for a in small:
        cases += [f"asin({a})+acos({a})", f"asin({a})+acos({a})+x"]
    cases += ["asin(x)+acos(y/2)", "sin(x)^4-cos(x)^4", "2*sin(x)*cos(x)", "cos(x)^2-sin(x)^2"]
    return [("simplify", c) for c in cases]


def radical_cases(rng):
    cases = []
    for a, b in [(1, 2), (2, 3), (3, 5), (1, 7), (4, 11), (2, 2), (5, 6)]:
        cases.append(("radsimp", f"1/({a}+sqrt({b}))"))
        cases.append(("radsimp", f"{a}/(sqrt({b})-{a})"))
    for a, b, c in [(1, 2, 3), (1, 3, 5), (2, 5, 7)]:
        cases.append(("radsimp", f"1/(sqrt({a})+sqrt({b})+sqrt({c}))"))
        cases.append(("radsimp", f"1/({a}+sqrt({b})+sqrt({c}))"))
    for a, b in [(1, 2), (2, 3), (1, 5)]:
        cases.append(("radsimp", f"1/({a}+{b}^(1/3))"))
    cases += [("radsimp", "1/(x+sqrt(2))"), ("radsimp", "x/(1+sqrt(3))")]
    # Denestable square roots (p + q sqrt r)^2 and cube roots (p + q sqrt r)^3.
    for p, q, r in [(1, 1, 2), (2, 1, 3), (3, 2, 2), (1, 2, 5), (5, 1, 6), (2, 3, 2), (3, 1, 7)]:
        e = sympy.expand((p + q * sympy.sqrt(r)) ** 2)
        s, t = e.as_coeff_add()
        cases.append(("sqrtdenest", f"sqrt({s}+{sympy.simplify(t[0] / sympy.sqrt(r))}*sqrt({r}))"))
        cases.append(("sqrtdenest", f"sqrt({s}-{sympy.simplify(t[0] / sympy.sqrt(r))}*sqrt({r}))"))
    for a, b in [(2, 3), (3, 2), (5, 6), (7, 12)]:
        cases.append(("sqrtdenest", f"sqrt({a}+sqrt({b}))"))
    for p, q, r in [(2, 1, 3), (1, 1, 2), (1, 2, 3), (3, 1, 5)]:
        e = sympy.expand((p + q * sympy.sqrt(r)) ** 3)
        s, t = e.as_coeff_add()
        cases.append(("simplify", f"({s}+{sympy.simplify(t[0] / sympy.sqrt(r))}*sqrt({r}))^(1/3)"))
    cases += [("simplify", "(2+sqrt(5))^(1/3)"), ("simplify", "sqrt(x)*sqrt(4*x)"),
              ("simplify", "sqrt(8*x^2)"), ("simplify", "(4*x)^(1/2)")]
    return cases


def log_cases(rng):
    cases = []
    for a, b in [(2, 3), (2, 5), (3, 7), (10, 10), (4, 9), (6, 15)]:
        cases.append(f"ln({a})+ln({b})")
        cases.append(f"log10({a})+log10({b})")
        cases.append(f"2*ln({a})-ln({b})")
    cases += [
        "ln(x)+ln(y)", "ln(x)+ln(2)", "2*ln(x)+ln(y)", "ln(x)-ln(y)", "ln(x^2)+ln(y)",
        "x^(1/ln(x))", "x^(3/log10(x))", "x^(2/ln(x))", "exp(ln(x))", "exp(2*ln(x))",
        "ln(exp(x))", "ln(x)+ln(x)", "log10(x)+ln(x)", "ln(sqrt(x))", "exp(x)*exp(y)",
        "exp(x+ln(y))", "ln(x*y)-ln(x)", "log10(100*x)",
    ]
    return [("logcombine", c) for c in cases]


def rational_cases(rng):
    cases = [
        "(x^2-1)/(x-1)", "(x^2+2*x+1)/(x+1)", "1/x+1/y", "x/y+y/x", "(x+y)^2-(x-y)^2",
        "2*(1+x)*y", "(x^3-y^3)/(x-y)", "1/(x+1)-1/(x-1)", "(x^2-y^2)/(x+y)",
        "x*(x+1)-x^2", "(2*x+2)/(x+1)", "abs(x)^2", "abs(x)^3", "abs(x)*abs(y)/abs(x*y+1)",
        "(x+1)^2-x^2-2*x", "x^2*y/(x*y^2)", "(x*y+x)/(y+1)", "3*(x+2)-3*x",
    ]
    for _ in range(40):
        terms = []
        for _ in range(rng.randint(2, 3)):
            c = rng.choice([1, 2, 3, -1, -2])
            num = rng.choice(["x", "y", "x+1", "x-y", "x*y", "x^2", "2*x+y"])
            den = rng.choice(["x", "y", "x+1", "y+2", "x+y", "x^2+1"])
            terms.append(f"{c}*({num})/({den})")
        cases.append("+".join(terms).replace("+-", "-"))
    return [("simplify", c) for c in cases]


# --- the diff cases ------------------------------------------------------------------------

def diff_cases(rng):
    cases = [
        "x^x", "x^3", "sin(x)^2", "ln(x)", "log10(x)", "tan(x)", "asin(x)", "acos(x)", "atan(x)",
        "sinh(x)", "cosh(x)", "tanh(x)", "asinh(x)", "atanh(x/2)", "exp(2*x)", "sqrt(x)",
        "abs(x-2)", "x^y", "y^x", "x*y", "exp(x*y)", "sin(x*y)", "ln(x+y)", "x/(x+y)",
        "sqrt(x^2+1)", "x*ln(x)", "exp(-x^2)", "sin(x)/x", "1/(1+x^2)", "(x+1)^10",
    ]
    inner = ["x", "x^2", "2*x+1", "x*y", "sqrt(x)", "1/x", "x+y", "x/3"]
    outer = ["sin", "cos", "tan", "exp", "ln", "sqrt", "atan", "sinh", "cosh", "tanh", "asinh"]
    while len(cases) < 400:
        f = rng.choice(outer)
        g = rng.choice(inner)
        h = rng.choice(outer)
        form = rng.randint(0, 3)
        if form == 0:
            cases.append(f"{f}({g})")
        elif form == 1:
            cases.append(f"{f}({g})*{h}(x)")
        elif form == 2:
            cases.append(f"{f}({h}({g}))")
        else:
            cases.append(f"{f}({g})/(1+x^2)+{h}(x)^2")
    return cases


def value(expr, point):
    v = sympy.N(expr.subs(point), DIGITS)
    if not v.is_real or not v.is_finite:
        raise ValueError(f"non-real value of {expr} at {point}")
    return v


def fmt(v):
    return str(sympy.Float(v, DIGITS))


def points_for(rng, expr):
    pts = []
    for _ in range(POINTS):
        pts.append({X: sympy.Rational(rng.randint(150, 850), 1000),
                    Y: sympy.Rational(rng.randint(1100, 1900), 1000)})
    return pts


def point_text(p):
    return f"x={float(p[X]):.3f},y={float(p[Y]):.3f}"


REWRITE = {
    "simplify": sympy.simplify,
    "radsimp": sympy.radsimp,
    "sqrtdenest": sympy.sqrtdenest,
    "logcombine": lambda e: sympy.logcombine(e, force=False),
}


def main():
    rng = random.Random(20240521)
    lines = []
    simplify_cases = trig_cases(rng) + radical_cases(rng) + log_cases(rng) + rational_cases(rng)
    for family, text in simplify_cases:
        e = parse(text)
        r = REWRITE[family](e)
        for p in points_for(rng, e):
            v = value(e, p)
            if abs(value(r, p) - v) > sympy.Float(10) ** (-15) * max(1, abs(v)):
                raise ValueError(f"{family} changed the value of {text}")
            lines.append(f"S|{to_typed(text)}|{point_text(p)}|{fmt(v)}")
    # Random compositions that are not real at every point are skipped.
    diffs = 0
    for text in diff_cases(rng):
        if diffs == DIFF_CASES:
            break
        d = sympy.diff(parse(text), X)
        try:
            rows = [f"D|{to_typed(text)}|{point_text(p)}|{fmt(value(d, p))}"
                    for p in points_for(rng, d)]
        except (ValueError, TypeError):
            continue
        lines += rows
        diffs += 1
    sys.stdout.write(f"# {len(simplify_cases)} simplify cases, {diffs} diff cases; "
                     "generated by tools/gen_simplify_cases.py\n")
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
