#!/usr/bin/env python3
"""Cases for solve beyond one polynomial equation: equations with inverted
functions and numeric roots, systems, and inequalities.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy; its version is in the first line of the table) solves the
equations with solveset over the reals, the systems with solve, and the
inequalities with solve_univariate_inequality; equations beyond sympy's
closed forms get their roots from mpmath's findroot on every sign change of
a fine scan. The cases come from fixed formulas with a seeded generator, so
the table is the same on every run.

tests/data/solve_cases.txt, one case a line, fields joined by "|":
    E|TYPED|ROOTS
TYPED is the equation in typed text ("*" the multiplication sign, "e^" the
exponential); ROOTS the real roots in increasing order with 15 significant
digits joined by ",", or "-" for none. The test approximates solve's answer
and compares to 9 digits.
    S|TYPED EQUATIONS|VARIABLES|SOLUTIONS
The equations joined by ";", the variables by ","; SOLUTIONS are the
solutions joined by ";", each the values in variable order joined by ","
(15 digits), or "-" for none. Compared as sets to 9 digits.
    I|TYPED|SHOWN
An inequality with rational cut points and the solution set as the handheld
shows it: conditions in a list, a bounded piece as "a<x<b", every value as
"{x=x}", none as "No Solution".

Rerun (the output is deterministic):
    python3 tools/gen_solve_cases.py
"""
import pathlib
import random

import mpmath
import sympy as sp

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests/data/solve_cases.txt"
x, y = sp.symbols("x y", real=True)
rng = random.Random(20261215)


def num(v):
    return sp.N(v, 15)


def fmt(v):
    s = mpmath.nstr(mpmath.mpf(str(num(v))), 15, strip_zeros=True)
    return s


def typed(expr_text):
    return expr_text


def real_roots(eq):
    sol = sp.solveset(eq, x, domain=sp.S.Reals)
    if not isinstance(sol, sp.FiniteSet):
        return None
    return sorted(sol, key=lambda v: float(num(v)))


def equations():
    out = []
    for _ in range(20):  # a e^(b x) = c
        a, b, c = rng.randint(1, 5), rng.choice([1, 2, 3, -1, -2]), rng.randint(-3, 20)
        out.append((f"{a}*e^({b}x)={c}", sp.Eq(a * sp.exp(b * x), c)))
    for _ in range(15):  # k^x = c
        k, c = rng.choice([2, 3, 5, 10]), rng.randint(1, 50)
        out.append((f"{k}^x={c}", sp.Eq(k ** x, c)))
    for _ in range(20):  # ln(a x + b) = c
        a, b, c = rng.randint(1, 4), rng.randint(-3, 3), rng.randint(-2, 3)
        out.append((f"ln({a}x+{b})={c}".replace("+-", "-"), sp.Eq(sp.log(a * x + b), c)))
    for _ in range(20):  # abs(a x + b) = c
        a, b, c = rng.randint(1, 4), rng.randint(-5, 5), rng.randint(-2, 6)
        out.append((f"abs({a}x+{b})={c}".replace("+-", "-"), sp.Eq(sp.Abs(a * x + b), c)))
    for _ in range(15):  # (a x + b)^(1/2) = c
        a, b, c = rng.randint(1, 4), rng.randint(-5, 5), rng.randint(-2, 6)
        out.append((f"({a}x+{b})^(1/2)={c}".replace("+-", "-"),
                    sp.Eq(sp.sqrt(a * x + b), c)))
    for _ in range(20):  # polynomials in e^x with integer roots r1, r2
        r1, r2 = rng.sample([1, 2, 3, 4, 5, 6], 2)
        s, p = r1 + r2, r1 * r2
        out.append((f"e^(2x)-{s}*e^x+{p}=0", sp.Eq(sp.exp(2 * x) - s * sp.exp(x) + p, 0)))
    for _ in range(10):  # beyond closed forms: numeric roots
        a = rng.randint(2, 9)
        out.append((f"cos(x)=x/{a}", None, lambda t, a=a: mpmath.cos(t) - t / a))
    return out


def numeric_roots(f):
    roots = []
    lo, hi, steps = -20.0, 20.0, 8000
    step = (hi - lo) / steps
    a, fa = lo, f(lo)
    for k in range(1, steps + 1):
        b = lo + k * step
        fb = f(b)
        if fa * fb < 0:
            roots.append(mpmath.findroot(f, (a, b), solver="anderson"))
        a, fa = b, fb
    return roots


def systems():
    out = []
    for _ in range(30):  # linear 2 x 2 with integer solution
        sx, sy = rng.randint(-5, 5), rng.randint(-5, 5)
        while True:
            a, b, c, d = (rng.randint(-4, 4) for _ in range(4))
            if a * d - b * c != 0:
                break
        e1, e2 = a * x + b * y - (a * sx + b * sy), c * x + d * y - (c * sx + d * sy)
        out.append(([e1, e2], [x, y]))
    for _ in range(25):  # x + y = s, x y = p with integer roots
        r1, r2 = rng.randint(-6, 6), rng.randint(-6, 6)
        out.append(([x + y - (r1 + r2), x * y - r1 * r2], [x, y]))
    for _ in range(25):  # x^2 = a, y = x + b
        a, b = rng.choice([1, 4, 9, 2, 3, -1]), rng.randint(-3, 3)
        out.append(([x ** 2 - a, y - x - b], [x, y]))
    return out


def sys_text(e):
    t = sp.sstr(sp.expand(e)).replace("**", "^").replace(" ", "")
    return t.replace("*", "*")


def rat(v):
    v = sp.Rational(v)
    return str(v.p) if v.q == 1 else f"{v.p}/{v.q}"


def shown_set(s):
    """The solution set as the handheld shows it."""
    if s == sp.S.EmptySet:
        return "No Solution"
    if s == sp.S.Reals:
        return "{x=x}"
    parts = s.args if isinstance(s, sp.Union) else (s,)
    items = []
    for iv in parts:
        if isinstance(iv, sp.FiniteSet):
            items += [f"x={rat(v)}" for v in iv]
            continue
        lo, hi = iv.start, iv.end
        lop = "\u2264" if not iv.left_open else "<"
        hip = "\u2264" if not iv.right_open else "<"
        if lo == -sp.oo:
            items.append(f"x{hip}{rat(hi)}")
        elif hi == sp.oo:
            items.append(f"x{'>' if iv.left_open else chr(0x2265)}{rat(lo)}")
        else:
            items.append(f"{rat(lo)}{lop}x{hip}{rat(hi)}")
    return "{" + ",".join(items) + "}"


def inequalities():
    out = []
    rels = [("<", sp.Lt), (">", sp.Gt), ("\u2264", sp.Le), ("\u2265", sp.Ge)]
    for k in range(120):
        kind = k % 4
        sym, rel = rels[rng.randrange(4)]
        if kind == 0:  # (x-a)(x-b) rel 0
            a, b = sorted(rng.sample(range(-6, 7), 2))
            text, expr = f"(x-{a})*(x-{b})", (x - a) * (x - b)
        elif kind == 1:  # (x-a)/(x-b) rel 0
            a, b = rng.sample(range(-6, 7), 2)
            text, expr = f"(x-{a})/(x-{b})", (x - a) / (x - b)
        elif kind == 2:  # abs(x-a) rel c
            a, c = rng.randint(-5, 5), rng.randint(0, 5)
            text, expr = f"abs(x-{a})-{c}", sp.Abs(x - a) - c
        else:  # x^2 + c rel 0 with c of either sign
            c = rng.choice([1, 2, 5, -1, -4, -9])
            text, expr = f"x^2+{c}", x ** 2 + c
        text = text.replace("--", "+").replace("+-", "-")
        s = sp.solve_univariate_inequality(rel(expr, 0), x, relational=False)
        out.append((f"{text}{sym}0", shown_set(s)))
    return out


def main():
    lines = [f"# sympy {sp.__version__}, mpmath {mpmath.__version__}"]
    for case in equations():
        text = case[0]
        if case[1] is None:
            roots = numeric_roots(case[2])
            vals = [mpmath.nstr(r, 15) for r in roots]
        else:
            roots = real_roots(case[1])
            if roots is None:
                continue
            vals = [fmt(r) for r in roots]
        lines.append(f"E|{text}|{','.join(vals) if vals else '-'}")
    for eqs, vars_ in systems():
        sols = sp.solve(eqs, vars_, dict=True)
        real = []
        for s in sols:
            vals = [s.get(v, v) for v in vars_]
            if all(sp.im(num(v)) == 0 for v in vals):
                real.append(",".join(fmt(v) for v in vals))
        texts = ";".join(sys_text(e) for e in eqs)
        lines.append(f"S|{texts}|{','.join(str(v) for v in vars_)}|{';'.join(sorted(real)) or '-'}")
    for text, shown in inequalities():
        lines.append(f"I|{text}|{shown}")
    OUT.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
