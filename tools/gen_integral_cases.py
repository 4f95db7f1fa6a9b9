#!/usr/bin/env python3
"""Integrands with their values at random points, for the integrator's oracle
test.

How the expected values are made, independently of the C++ code: sympy
(needed only to rerun this script; it was run with Debian's python3-sympy)
integrates each integrand in x. When it finds an antiderivative, the script
checks with sympy's diff that the antiderivative gives the integrand back at
every point, and writes the integrand's value at 8 random points: the test
differentiates the handheld's antiderivative and compares it with these
values (an integral the handheld leaves unevaluated passes, never a wrong
one). When sympy leaves the integral unevaluated, the case is written once
without points: the handheld must leave it unevaluated too.

Expressions use the common syntax of tools/gen_simplify_cases.py, which also
turns them into typed text; points are random in [0.15, 0.85] for x. Cases
that are not real at some point are skipped. Seeded, so the output is
deterministic.

Lines:
    I|<typed integrand>|x=<v>,y=<v>|<value of the integrand>
    U|<typed integrand>

Rerun:
    python3 tools/gen_integral_cases.py > tests/data/integral_cases.txt
"""

import os
import random
import sys

import sympy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_simplify_cases import X, fmt, parse, point_text, points_for, to_typed, value  # noqa: E402

INTEGRATED = 150
RATIONAL = 60
METHODS = 40

FUNCTIONS = ["sin", "cos", "tan", "sinh", "cosh", "tanh", "ln", "asin", "acos", "atan",
             "asinh", "atanh", "exp"]
LINEAR = ["x", "2*x", "3*x+1", "x/2", "-x+2", "x/3-1/4", "5*x-2", "-2*x+3"]
COEFS = ["1", "2", "3", "-1", "1/2", "-3/4", "y"]
EXPONENTS = ["2", "3", "5", "-2", "-3", "1/2", "-1/2", "3/2", "-1", "1/3"]
# Integrands without an elementary antiderivative, or of kinds no stage
# here handles, that sympy leaves as integrals.
UNINTEGRATED = ["x^x", "sin(sin(x))", "exp(sin(x))", "sqrt(1+sin(x)^3)", "sin(x)^x",
                "ln(x)^x", "cos(x^x)", "tan(x)^x"]


def term(rng):
    form = rng.randint(0, 3)
    c = rng.choice(COEFS)
    if form == 0:
        return f"{c}*x^({rng.choice(EXPONENTS)})"
    if form == 1:
        return f"{c}*{rng.choice(FUNCTIONS)}({rng.choice(LINEAR)})"
    if form == 2:
        return f"{c}*({rng.choice(LINEAR[1:])})^({rng.choice(EXPONENTS)})"
    return f"{c}*1/sin({rng.choice(LINEAR)})"


# Quotients of polynomials: linear and quadratic factors, repeated ones, and
# cubics whose logarithmic part has one rational coefficient. No factor
# vanishes on the points' interval.
NUMERATORS = ["1", "2", "x", "3*x-1", "x^2", "x^2+2*x-3", "2*x^3-x", "x+5", "-4"]
DENOMINATORS = ["x+1", "x-2", "2*x+3", "x^2+1", "x^2+x+1", "x^2-3", "x^2+4*x+4",
                "(x+1)^2", "(x-2)^3", "(x^2+1)^2", "(x+1)*(x-2)", "(x^2+1)*(x+3)",
                "x^2+2", "4*x^2+9", "x^2-x-6"]


def rational_candidates(rng):
    while True:
        yield f"({rng.choice(NUMERATORS)})/({rng.choice(DENOMINATORS)})"


# Products with one transcendental factor, powers of a logarithm and square
# roots of linear and quadratic polynomials: the kinds integrated by parts,
# by undetermined leading terms and by reduction formulas. Every radicand is
# positive on the points' interval.
POLYS = ["x", "x^2", "2*x-1", "x^2+x", "x^3", "3*x+2", "x^2-3*x+1", "1/2*x^3-x"]
EXP_ARGS = ["x", "2*x", "-x", "3*x+1", "x/2"]
TRIG = ["sin", "cos", "sinh", "cosh"]
RADICANDS = ["x+1", "2*x+3", "4-x", "x^2+1", "1-x^2", "x^2+2*x+5", "4-x^2", "x^2+4*x", "2*x-x^2+1"]
ROOT_NUMERATORS = ["1", "x", "x^2", "2*x+1", "x^3-x", "3"]
ROOT_DENOMINATORS = ["x+2", "x-2", "2*x+1", "x+3"]


def method_candidates(rng):
    while True:
        form = rng.randint(0, 5)
        p = rng.choice(POLYS)
        if form == 0:
            yield f"({p})*exp({rng.choice(EXP_ARGS)})"
        elif form == 1:
            yield f"({p})*{rng.choice(TRIG)}({rng.choice(EXP_ARGS)})"
        elif form == 2:
            yield f"({rng.choice(['x', 'x^2', 'x^3', '2*x+1'])})*ln(x)^{rng.randint(1, 3)}"
        elif form == 3:
            yield f"({rng.choice(ROOT_NUMERATORS)})*({rng.choice(RADICANDS)})^(-1/2)"
        elif form == 4:
            yield f"({rng.choice(ROOT_NUMERATORS[:2])})/(({rng.choice(ROOT_DENOMINATORS)})*sqrt({rng.choice(RADICANDS[:3])}))"
        else:
            yield f"({rng.choice(['1', 'x', 'x^2'])})*({rng.choice(RADICANDS)})^({rng.choice(['1/2', '3/2'])})"


def candidates(rng):
    while True:
        yield " + ".join(term(rng) for _ in range(rng.randint(1, 3)))


def collect(rng, source, count, seen, lines):
    done = 0
    for text in source:
        if done == count:
            break
        if text in seen:
            continue
        seen.add(text)
        f = parse(text)
        F = sympy.integrate(f, X)
        if F.has(sympy.Integral):
            continue
        try:
            pts = points_for(rng, f)
            rows = []
            d = sympy.diff(F, X)
            for p in pts:
                v = value(f, p)
                if abs(value(d, p) - v) > sympy.Float(10) ** (-15) * max(1, abs(v)):
                    raise ValueError(f"sympy's antiderivative of {text} is wrong")
                rows.append(f"I|{to_typed(text)}|{point_text(p)}|{fmt(v)}")
        except (ValueError, TypeError):
            continue
        lines += rows
        done += 1
    return done


def main():
    rng = random.Random(20261215)
    lines = []
    seen = set()
    done = collect(rng, candidates(rng), INTEGRATED, seen, lines)
    rational_rng = random.Random(20261216)
    done += collect(rational_rng, rational_candidates(rational_rng), RATIONAL, seen, lines)
    method_rng = random.Random(20261217)
    done += collect(method_rng, method_candidates(method_rng), METHODS, seen, lines)
    left = 0
    for text in UNINTEGRATED:
        if sympy.integrate(parse(text), X).has(sympy.Integral):
            lines.append(f"U|{to_typed(text)}")
            left += 1
    sys.stdout.write(f"# {done} integrated and {left} unintegrated cases; "
                     "generated by tools/gen_integral_cases.py\n")
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
