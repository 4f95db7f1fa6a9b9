#!/usr/bin/env python3
"""Products and integer powers of sums in x, y and z with their expansions,
for the kernel's expansion.

How the expected values are made, independently of the C++ code: sympy
(needed only to rerun this script) expands each expression; the expansion is
written as one coefficient per monomial. The test expands the same tree fully
and walks its sum into the same map.

The cases: random products of one to three factors, each a sum of one to
three terms (an integer coefficient from -3 to 3 times a monomial of degree 0
to 2) raised to a power from 1 to 4; seeded, so the output is deterministic.

Lines:
    <tree in the kernel's test notation> | c ex ey ez ; c ex ey ez ; ...
(monomials sorted; "| 0" when the expansion is 0).

Rerun:
    python3 tools/gen_expand_cases.py > tests/data/expand_cases.txt
"""

import random

import sympy

X, Y, Z = sympy.symbols("x y z")
NAMES = [("x", X), ("y", Y), ("z", Z)]


def monomial(rng):
    tree, expr = [], sympy.Integer(1)
    for _ in range(rng.randint(0, 2)):
        name, sym = rng.choice(NAMES)
        tree.append(name)
        expr *= sym
    return tree, expr


def term(rng):
    c = rng.choice([-3, -2, -1, 1, 2, 3])
    factors, expr = monomial(rng)
    if not factors:
        return str(c), sympy.Integer(c)
    args = ([str(c)] if c != 1 else []) + factors
    text = args[0] if len(args) == 1 else "times(" + ",".join(args) + ")"
    return text, c * expr


def factor(rng):
    terms = [term(rng) for _ in range(rng.randint(1, 3))]
    text = terms[0][0] if len(terms) == 1 else "plus(" + ",".join(t for t, _ in terms) + ")"
    expr = sum((e for _, e in terms), sympy.Integer(0))
    n = rng.randint(1, 4)
    if n > 1:
        text = "pow(%s,%d)" % (text, n)
        expr = expr**n
    return text, expr


def case(rng):
    factors = [factor(rng) for _ in range(rng.randint(1, 3))]
    text = factors[0][0] if len(factors) == 1 else "times(" + ",".join(t for t, _ in factors) + ")"
    expr = sympy.Integer(1)
    for _, e in factors:
        expr *= e
    poly = sympy.Poly(sympy.expand(expr), X, Y, Z)
    monos = sorted((m, int(c)) for m, c in poly.terms() if c != 0)
    if not monos:
        return text + " | 0"
    return text + " | " + " ; ".join("%d %d %d %d" % (c, m[0], m[1], m[2]) for m, c in monos)


def main():
    rng = random.Random(20261214)
    for _ in range(300):
        print(case(rng))


if __name__ == "__main__":
    main()
