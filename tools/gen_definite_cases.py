#!/usr/bin/env python3
"""Definite integrals and gamma values with their expected values, for the
oracle test of definite integration and gamma.

How the expected values are made, independently of the C++ code (needed only
to rerun this script; it was run with Debian's python3-sympy 1.11 and
python3-mpmath):
- every definite integral is integrated by sympy's integrate with limits (with
  DiracDelta and Heaviside where the integrand holds them) and numerically by
  mpmath's quad at 30 digits where it converges; a case is kept only when the
  two agree to 20 digits, or, for the divergent ones, when sympy gives a
  signed infinity;
- the kind of each case says what the handheld must give: E an exact value
  (sympy found a closed form; the handheld's answer, approximated, must
  match), N a decimal value (sympy leaves the integral; the handheld falls
  back to its numeric integrator), +inf or -inf the signed infinity;
- gamma values come from mpmath's gamma at 30 digits: E for rationals whose
  gamma the handheld gives exactly (integers, half-integers), A for decimal
  arguments evaluated in approximate mode.

Lines:
    D|<kind>|<typed integrand>|<typed lower>|<typed upper>|<value or empty>
    G|<kind>|<typed argument>|<value>

Rerun:
    python3 tools/gen_definite_cases.py > tests/data/definite_cases.txt
"""

import os
import random
import sys

import mpmath
import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_simplify_cases import to_sympy, to_typed  # noqa: E402

mpmath.mp.dps = 30
X = sympy.Symbol("x", real=True)
SEED = 1670


def parse(text):
    return sympy.sympify(
        to_sympy(text),
        locals={"x": X, "delta": sympy.DiracDelta, "heaviside": sympy.Heaviside,
                "Abs": sympy.Abs, "oo": sympy.oo},
    )


def bound_typed(text):
    return {"oo": "{EE05}", "-oo": "-{EE05}"}.get(text, to_typed(text))


def fmt(v):
    return mpmath.nstr(mpmath.mpf(v), 20, min_fixed=-30, max_fixed=30)


def quad_value(expr, a, b):
    f = sympy.lambdify(X, expr, modules="mpmath")
    lo = mpmath.mpf(sympy.N(a, 30)) if a not in (sympy.oo, -sympy.oo) else (
        mpmath.inf if a == sympy.oo else -mpmath.inf)
    hi = mpmath.mpf(sympy.N(b, 30)) if b not in (sympy.oo, -sympy.oo) else (
        mpmath.inf if b == sympy.oo else -mpmath.inf)
    return mpmath.quad(f, [lo, hi])


# (integrand, lower, upper) by family; each is checked below.
POLY = ["x^2", "3*x^3-x", "x^4-2*x+1", "(2*x+1)^3", "x^5", "-x^2+4", "x*(x-1)*(x+2)"]
TRIG = ["sin(x)", "cos(2*x)", "sin(x)^2", "sin(x)*cos(x)", "cos(x)^3", "x*sin(x)",
        "tan(x)", "1/cos(x)^2"]
EXPO = ["exp(x)", "exp(-2*x)", "x*exp(x)", "exp(x/2)+1", "x^2*exp(-x)"]
RATIONAL = ["1/(x+2)", "x/(x^2+1)", "1/(x^2+1)", "1/(x^2+4)", "(x+1)/(x+3)", "1/(x^2-9)",
            "1/(x*(x+5))"]
LOGS = ["ln(x)", "x*ln(x)", "ln(x)/x", "1/(x*ln(x)^2)"]
ROOTS = ["sqrt(x)", "sqrt(2*x+1)", "x*sqrt(x^2+1)", "1/sqrt(x+1)", "1/sqrt(1-x^2)"]
ABS = ["abs(x)", "abs(x-1)", "abs(2*x+1)", "x*abs(x)", "abs(x^2-1)"]
NUMERIC = ["sin(x)/x", "exp(-x^2)", "sqrt(1+x^3)", "cos(x^2)", "1/ln(x+2)", "exp(sin(x))",
           "x^x", "sin(sin(x))"]
DIVERGENT = [("1/x^2", "-1", "1"), ("1/(x-1)^2", "0", "2"), ("1/x", "0", "1"),
             ("1/x", "-1", "0"), ("-1/x^4", "-2", "3"), ("1/ln(x)", "1", "2"),
             ("1/ln(x)", "1/2", "1"), ("2/(x-3)", "3", "4"), ("1/(x+1)^2", "-2", "0"),
             ("1/x^3", "0", "2"), ("exp(x)", "0", "oo"), ("x^2", "-oo", "0")]
IMPROPER = [("exp(-x)", "0", "oo"), ("1/(x^2+1)", "-oo", "oo"), ("1/x^2", "1", "oo"),
            ("x*exp(-x^2)", "0", "oo"), ("1/(x^2+1)", "0", "oo")]
DELTA = ["delta(x-1)", "x^2*delta(x-1)", "cos(x)*delta(x)", "exp(x)*delta(x-1/2)",
         "(x+3)*delta(2*x-1)", "3*delta(x+1)"]
HEAVISIDE = ["heaviside(x-1)", "x*heaviside(x)", "heaviside(2*x-1)", "x^2*heaviside(x-1/2)"]
BOUNDS = [("0", "1"), ("-1", "2"), ("1", "3"), ("0", "pi/2"), ("1/2", "2"), ("-2", "-1/2"),
          ("2", "0"), ("1", "exp(1)")]


def definite_cases(rng):
    seen = set()

    def pick(family, count, bounds=BOUNDS):
        out = []
        tries = 0
        while len(out) < count and tries < 200:
            tries += 1
            f = rng.choice(family)
            a, b = rng.choice(bounds)
            if (f, a, b) in seen:
                continue
            seen.add((f, a, b))
            out.append((f, a, b))
        return out

    cases = []
    cases += pick(POLY, 16)
    cases += pick(TRIG, 12, [("0", "pi/2"), ("0", "1"), ("-pi/4", "pi/4"), ("1", "0"),
                            ("0", "pi/3")])
    cases += pick(EXPO, 12)
    cases += pick(RATIONAL, 12, [("0", "1"), ("1", "2"), ("-1", "1"), ("1/2", "3/2"),
                                ("4", "5"), ("2", "0")])
    cases += pick(LOGS, 8, [("1", "2"), ("2", "3"), ("1", "exp(1)"), ("3", "1")])
    cases += pick(ROOTS, 10, [("0", "1"), ("0", "1/2"), ("1", "4"), ("1/2", "0")])
    cases += pick(ABS, 12, [("-1", "2"), ("-2", "1"), ("0", "3"), ("-3", "-1"), ("2", "-1")])
    cases += pick(NUMERIC, 16, [("0", "1"), ("1", "2"), ("1/2", "3/2"), ("2", "0")])
    cases += DIVERGENT
    cases += IMPROPER
    cases += pick(DELTA, 12, [("0", "2"), ("-2", "3"), ("-1", "1"), ("3", "-3")])
    cases += pick(HEAVISIDE, 8, [("0", "2"), ("-1", "3"), ("3", "0"), ("2", "5")])
    return cases


ELEMENTARY = {"sin", "cos", "tan", "exp", "log", "atan", "asin", "acos", "asinh", "atanh",
              "sinh", "cosh", "tanh", "Abs", "DiracDelta", "Heaviside"}


def elementary(expr):
    """sympy's answer uses only functions the handheld has (Si, erf, Ei and
    the like are not among them)."""
    return all(type(f).__name__ in ELEMENTARY for f in expr.atoms(sympy.Function))


def definite_line(f, a, b):
    e = parse(f)
    lo = parse(a) if a not in ("oo", "-oo") else (sympy.oo if a == "oo" else -sympy.oo)
    hi = parse(b) if b not in ("oo", "-oo") else (sympy.oo if b == "oo" else -sympy.oo)
    for d in e.atoms(sympy.DiracDelta):
        # A delta at a bound counts with half its weight here (as
        # heaviside(0) = 1/2 makes the antiderivative count it); sympy's
        # answers there differ from bound to bound, so such cases are left to
        # the unit tests.
        if any(r in (lo, hi) for r in sympy.solve(d.args[0], X)):
            return None
    exact = sympy.integrate(e, (X, lo, hi))
    typed = f"{to_typed(f)}|{bound_typed(a)}|{bound_typed(b)}"
    if exact.has(sympy.Integral):
        # sympy found nothing: mpmath's quad alone gives the value.
        return f"D|N|{typed}|{fmt(quad_value(e, lo, hi))}"
    value = sympy.N(exact, 30)
    if value in (sympy.oo, -sympy.oo):
        return f"D|{'+inf' if value == sympy.oo else '-inf'}|{typed}|"
    if not value.is_real or not value.is_finite:
        return None
    if not (e.has(sympy.DiracDelta) or e.has(sympy.Heaviside)):
        check = quad_value(e, lo, hi)
        if abs(check - mpmath.mpf(value)) > mpmath.mpf(10) ** -20 * max(1, abs(check)):
            return None
    # A closed form through functions the handheld lacks (Si, erf, li...)
    # is a value its numeric integrator must find.
    kind = "E" if elementary(exact) else "N"
    return f"D|{kind}|{typed}|{fmt(value)}"


GAMMA_EXACT = ["5", "1", "10", "2", "7", "1/2", "3/2", "5/2", "-1/2", "-3/2", "-5/2", "9/2",
               "13/2", "-7/2", "21/2", "31/2", "-11/2", "20", "12", "3"]


def gamma_cases(rng):
    lines = []
    for t in GAMMA_EXACT:
        v = mpmath.gamma(mpmath.mpf(sympy.Rational(t)))
        lines.append(f"G|E|{t}|{fmt(v)}")
    values = set()
    while len(values) < 40:
        v = rng.choice([1, -1, 1, 1]) * rng.randint(1, 1200) / 100
        if v == int(v):
            continue
        values.add(v)
    for v in sorted(values):
        text = f"{v:.2f}".rstrip("0")
        lines.append(f"G|A|{text}|{fmt(mpmath.gamma(mpmath.mpf(text)))}")
    return lines


def main():
    rng = random.Random(SEED)
    print("# Definite integrals and gamma values: made by tools/gen_definite_cases.py")
    kept = 0
    for f, a, b in definite_cases(rng):
        line = definite_line(f, a, b)
        if line:
            print(line)
            kept += 1
    for line in gamma_cases(rng):
        print(line)
    print(f"# {kept} definite integrals", file=sys.stderr)


if __name__ == "__main__":
    main()
