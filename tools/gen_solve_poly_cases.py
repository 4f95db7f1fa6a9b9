#!/usr/bin/env python3
"""Cases for the numeric polynomial roots, the resultant and the exact
linear solver.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy; its version is in the first line of the table) gives the
roots with their multiplicities (roots, and nroots at 30 digits for the
parts that have no closed form), the determinant of the Sylvester matrix
for the resultant, and linsolve over the rationals. The algebra never sees sympy: the table is the oracle.

tests/data/solve_poly_cases.txt, one case a line, fields joined by "|":
    R|COEFFICIENTS|ROOTS
COEFFICIENTS are integers from the leading one down, joined by ",". ROOTS
are the distinct roots as "RE,IM,MULTIPLICITY" with 20 significant digits,
joined by ";". A repeated root is an integer or a half of multiplicity 2 or
3: a root finder in 15 digits meets it only to a few digits, and its
clean-up (rounding to 6 digits, short fractions) must find the exact value;
irrational roots are simple.
    S|A|B|RESULTANT
A and B are polynomials in x (the name a may stand in the coefficients)
and RESULTANT is Res_x(A, B), all in the kernel's tree notation; the test
compares by expanding the difference.
    L|EQUATIONS|VARIABLES|STATUS|SOLUTION
EQUATIONS are expressions = 0 in the tree notation joined by ";", VARIABLES
the names joined by ","; STATUS 0 (one solution), 4 (none) or 5 (a free
variable); SOLUTION the values in variable order as "P/Q" joined by ","
for status 0, "-" otherwise.

Rerun (the output is deterministic):
    python3 tools/gen_solve_poly_cases.py
"""

import random
from pathlib import Path

import sympy
from sympy import Poly, Rational, Symbol, linsolve, nroots, roots

X = Symbol("x")
OUT = Path(__file__).resolve().parent.parent / "tests" / "data" / "solve_poly_cases.txt"


def notation(expr, names):
    """A polynomial with integer coefficients in the kernel's tree notation."""
    expr = sympy.expand(expr)
    if expr.is_Integer:
        return str(int(expr))
    terms = []
    for monom, coef in Poly(expr, *names).terms():
        factors = [] if coef == 1 else [str(int(coef))]
        for name, power in zip(names, monom):
            if power == 1:
                factors.append(str(name))
            elif power > 1:
                factors.append("pow(%s,%d)" % (name, power))
        if not factors:
            factors = [str(int(coef))]
        terms.append(factors[0] if len(factors) == 1 else "times(%s)" % ",".join(factors))
    return terms[0] if len(terms) == 1 else "plus(%s)" % ",".join(terms)


def num(v):
    return sympy.Float(v, 30).__format__(".19e") if v != 0 else "0"


def root_cases(rng):
    polys = []
    # Products of distinct rational linear factors, and at most one repeated
    # root, an integer or a half, of multiplicity 2.
    while len(polys) < 70:
        p = sympy.Integer(rng.choice([1, 2, 3, -1]))
        simple = set()
        for _ in range(rng.randint(1, 6)):
            simple.add(Rational(rng.randint(-9, 9), rng.choice([1, 1, 1, 2, 3, 4])))
        for r in simple:
            p *= (r.q * X - r.p)
        if rng.random() < 0.6:
            r = Rational(rng.randint(-12, 12), rng.choice([1, 2]))
            if r not in simple:
                p *= (r.q * X - r.p) ** 2
        polys.append(Poly(p, X))
    # Irreducible quintics and other degrees, simple roots.
    while len(polys) < 150:
        n = rng.randint(2, 15)
        coefs = [rng.randint(1, 5) * rng.choice([1, -1])] + [rng.randint(-20, 20) for _ in range(n)]
        p = Poly(coefs, X)
        if p.degree() == n and sympy.sqf_part(p).degree() == n and p.is_irreducible:
            polys.append(p)
    # Rational repeated roots times an irreducible part.
    while len(polys) < 200:
        n = rng.randint(2, 8)
        coefs = [1] + [rng.randint(-9, 9) for _ in range(n)]
        q = Poly(coefs, X)
        if not (q.degree() == n and q.is_irreducible):
            continue
        r = rng.randint(-5, 5)
        polys.append(Poly(q.as_expr() * (X - r) ** 2, X))
    lines = []
    for p in polys:
        exact = roots(p, X, filter=None, multiple=False)
        found = {}
        for r, m in exact.items():
            if r.is_Rational:
                found[(r, 0)] = (r, m)
        rest_degree = p.degree() - sum(m for (_, m) in found.values())
        if rest_degree:
            rest = p
            for (r, _), (_, m) in found.items():
                rest = sympy.quo(rest, Poly((X - r) ** m, X))
            for z in nroots(rest, n=30, maxsteps=500):
                re, im = sympy.re(z), sympy.im(z)
                found[(re, im)] = (z, 1)
        parts = []
        for (re, im), (_, m) in found.items():
            parts.append("%s,%s,%d" % (num(re), num(im), m))
        coefs = ",".join(str(int(c)) for c in p.all_coeffs())
        lines.append("R|%s|%s" % (coefs, ";".join(parts)))
    return lines


def sylvester_resultant(f, g):
    """The determinant of the Sylvester matrix of f and g in x: the
    definition itself (sympy's resultant() does not keep the sign rule
    Res(g, f) = (-1)^(deg f deg g) Res(f, g) when deg f < deg g)."""
    pf, pg = Poly(f, X), Poly(g, X)
    m, n = pf.degree(), pg.degree()
    size = m + n
    if size == 0:
        return sympy.Integer(1)
    rows = []
    for i in range(n):
        rows.append([0] * i + pf.all_coeffs() + [0] * (size - m - 1 - i))
    for i in range(m):
        rows.append([0] * i + pg.all_coeffs() + [0] * (size - n - 1 - i))
    return sympy.expand(sympy.Matrix(rows).det(method="berkowitz"))


def resultant_cases(rng):
    a = Symbol("a")
    lines = []
    for k in range(60):
        names = [X] if k < 40 else [X, a]
        def rand_poly():
            n = rng.randint(0, 4)
            e = sum(rng.randint(-6, 6) * X ** i for i in range(n)) + rng.randint(1, 4) * X ** n
            if len(names) == 2:
                e += rng.randint(-3, 3) * a * X ** rng.randint(0, n)
            return sympy.expand(e)
        f, g = rand_poly(), rand_poly()
        r = sylvester_resultant(f, g)
        lines.append("S|%s|%s|%s" % (notation(f, names), notation(g, names), notation(r, names)))
    return lines


def linear_cases(rng):
    lines = []
    k = 0
    while len(lines) < 60:
        k += 1
        n = 2 if k < 30 else 3
        vs = sympy.symbols("x y z")[:n]
        eqs = []
        for _ in range(n):
            eqs.append(sum(rng.randint(-5, 5) * v for v in vs) + rng.randint(-9, 9))
        if k % 10 == 9:  # a dependent last row: no solution or a free variable
            eqs[-1] = sympy.expand(2 * eqs[0] + rng.choice([0, 1]))
        sol = linsolve(eqs, *vs)
        if sol == sympy.EmptySet:
            status, values = 4, "-"
        else:
            (tup,) = list(sol)
            if any(t.free_symbols for t in tup):
                status, values = 5, "-"
            else:
                status = 0
                values = ",".join("%d/%d" % (Rational(t).p, Rational(t).q) for t in tup)
        if any(sympy.expand(e).is_Number for e in eqs):
            continue
        lines.append("L|%s|%s|%d|%s" % (";".join(notation(e, list(vs)) for e in eqs),
                                         ",".join(str(v) for v in vs), status, values))
    return lines


def main():
    rng = random.Random(5204)
    lines = ["# sympy %s" % sympy.__version__]
    lines += root_cases(rng)
    lines += resultant_cases(rng)
    lines += linear_cases(rng)
    OUT.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
