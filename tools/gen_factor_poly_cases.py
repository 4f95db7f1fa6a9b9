#!/usr/bin/env python3
"""Cases for the factoring of polynomials over the integers, modulo a prime,
and for cyclotomic polynomials.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy; its version is in the first line of the table) gives
factor_list over the integers, factor_list(..., modulus=p) and
cyclotomic_poly. The kernel never sees sympy: the table is the oracle.

tests/data/factor_poly_cases.txt, one case a line, fields joined by "|":
    F|POLY|FACTORS|LIMIT
POLY is the expanded polynomial in the kernel's tree notation (plus, times,
pow, integers and the names x, y, z). FACTORS are its irreducible factors
over the integers that hold a variable, each as "NOTATION^MULTIPLICITY",
joined by ";" (the numeric content is left out: factors compare up to
sign). LIMIT is "L" when a square-free part has more than 15 factors
modulo each of the six primes from 3 on that do not divide its leading
coefficient or give it a repeated factor: the factoring may then leave it
whole, and only a true product is required; "-" otherwise.
    M|P|POLY|FACTORS
POLY is monic and square-free modulo P, dense from the highest degree
with coefficients joined by ","; FACTORS its monic irreducible factors
modulo P in the same form (coefficients 0..P-1), joined by ";".
    C|N|COEFFICIENTS
The N-th cyclotomic polynomial, dense from degree 0 up.

Rerun (the output is deterministic):
    python3 tools/gen_factor_poly_cases.py
"""

import random

import sympy
from sympy import Poly, symbols

X, Y, Z = symbols("x y z")
OUT = "tests/data/factor_poly_cases.txt"


def notation(e):
    """The kernel's tree notation of an expanded sympy polynomial."""
    e = sympy.sympify(e)
    if e.is_Integer:
        return str(int(e))
    if e.is_Symbol:
        return str(e)
    if e.is_Pow:
        return f"pow({notation(e.base)},{notation(e.exp)})"
    if e.is_Mul:
        return "times(" + ",".join(notation(a) for a in e.args) + ")"
    if e.is_Add:
        return "plus(" + ",".join(notation(a) for a in e.args) + ")"
    raise ValueError(e)


def random_poly(rng, gens, degree, spread=5):
    """A random polynomial of total degree `degree` in gens."""
    while True:
        terms = 0
        if len(gens) == 1:
            coeffs = [rng.randint(-spread, spread) for _ in range(degree + 1)]
            if coeffs[0] == 0:
                coeffs[0] = rng.choice([1, 2, 3, -1])
            terms = sum(c * gens[0] ** (degree - i) for i, c in enumerate(coeffs))
        else:
            for _ in range(rng.randint(2, 5)):
                exps = [0] * len(gens)
                for _ in range(rng.randint(0, degree)):
                    exps[rng.randrange(len(gens))] += 1
                mono = 1
                for g, k in zip(gens, exps):
                    mono *= g ** k
                terms += rng.randint(-spread, spread) * mono
            terms += rng.choice(gens) ** degree
        p = Poly(terms, *gens)
        if p.is_zero or p.total_degree() < 1:
            continue
        if p.is_irreducible and len(p.free_symbols) >= 1:
            return p.as_expr()


def modular_factor_count(part, p):
    _, fs = sympy.factor_list(part, modulus=p)
    return sum(e for _, e in fs)


def hits_limit(expr):
    """A univariate square-free part with more than 15 factors at each of the
    first six usable primes."""
    if len(expr.free_symbols) != 1:
        return False
    x = list(expr.free_symbols)[0]
    for part, _ in sympy.sqf_list(expr)[1]:
        poly = Poly(part, x)
        if poly.degree() <= 15:
            continue
        counts = []
        for p in sympy.primerange(3, 32768):
            if poly.LC() % p == 0:
                continue
            pm = Poly(part, x, modulus=p)
            if sympy.degree(sympy.gcd(pm, pm.diff(x))) > 0:
                continue
            counts.append(modular_factor_count(part, p))
            if len(counts) == 6:
                break
        if counts and min(counts) > 15:
            return True
    return False


def factor_case(expr):
    expr = sympy.expand(expr)
    _, factors = sympy.factor_list(expr)
    items = [f"{notation(sympy.expand(f))}^{e}" for f, e in factors if f.free_symbols]
    limit = "L" if hits_limit(expr) else "-"
    return f"F|{notation(expr)}|{';'.join(items)}|{limit}"


def dense(poly):
    return ",".join(str(int(c)) for c in poly.all_coeffs())


def main():
    rng = random.Random(20261215)
    lines = [f"# sympy {sympy.__version__}"]

    # Univariate: products of random irreducibles, degrees up to 40.
    fixed = [
        X**4 - 2 * X**2 + 1, X**4 - 1, X**6 + 1, X**4 + 1, 6 * X**2 + 5 * X + 1,
        8 * X**3 - 27, X**4 - 16, X**6 - 8, X**2 + 4, 2 * X**2 - 3, X**8 - 16,
        X**3 + 8, -X**2 + 9, X**2 + 2, X**3 + X, -X**2 + 1, 3 * X**2 - 12,
        sympy.prod([X - k for k in range(1, 17)]),
        sympy.prod([X - k for k in range(1, 9)]) * sympy.prod([X + k for k in range(1, 10)]),
        X**12 - 1, X**15 - 1, X**30 + 1, X**40 - 1, X**24 - 64,
    ]
    univariate = list(fixed)
    while len(univariate) < 200:
        total, parts = 0, []
        target = rng.randint(2, 40)
        while total < target:
            d = rng.choice([1, 1, 2, 2, 3, 4, 5, 6, 8])
            d = min(d, 40 - total)
            parts.append(random_poly(rng, [X], d))
            total += d
        if rng.random() < 0.2:
            parts.append(parts[0])  # a repeated factor
        expr = sympy.prod(parts) * rng.choice([1, 1, 1, 2, -1, 6])
        if Poly(expr, X).degree() <= 40:
            univariate.append(expr)

    # Several variables: products of two or three irreducibles in two
    # variables (total degree up to 8) or three (up to 6).
    multivariate = [
        X**2 - Y**2, X * Y + X, X**2 * Y - Y**3 + X - Y, Y * X**2 + (Y**2 + 1) * X + Y,
        X**2 + Y**2 + 1, X**3 * Y + X * Y**3, X * Y + X + Y + 1,
        (X + Y + Z) * (X - Y * Z + 1), (X * Y * Z + 1) * (X + Z**2),
    ]
    while len(multivariate) < 100:
        three = rng.random() < 0.35
        gens = [X, Y, Z] if three else [X, Y]
        top = 6 if three else 8
        parts = [random_poly(rng, gens, rng.randint(1, 3), spread=rng.choice([3, 5, 9]))
                 for _ in range(rng.randint(2, 3))]
        if rng.random() < 0.1:
            parts.append(parts[0])  # a repeated factor
        expr = sympy.prod(parts)
        if Poly(expr, *gens).total_degree() <= top:
            multivariate.append(expr)

    for expr in univariate + multivariate:
        lines.append(factor_case(expr))

    # Binomials a x^n + b whose coefficients are n-th powers, split as sums
    # and differences of powers.
    binomials = [X**n + s for n in range(2, 37) for s in (1, -1)]
    binomials += [1024 * X**10 + 1, 64 * X**6 + 729, 16 * X**4 + 81, -X**18 - 1,
                  X**20 + 2**20, 729 * X**6 + 64, -4 * X**2 - 9, X**42 + 1]
    seen = {sympy.expand(e) for e in univariate}
    for expr in binomials:
        if sympy.expand(expr) not in seen:
            lines.append(factor_case(expr))

    # Modulo a prime.
    modular = [(3, X**2 + 1), (5, X**2 + 1), (32749, X**3 - X), (7, X**3 - X),
               (32749, X**2 + 1), (32717, X**6 + 3 * X + 7)]
    while len(modular) < 40:
        p = rng.choice([3, 5, 7, 11, 101, 32719, 32749])
        d = rng.randint(2, 12)
        poly = Poly([1] + [rng.randrange(p) for _ in range(d)], X, modulus=p)
        if sympy.degree(sympy.gcd(poly, poly.diff(X))) == 0:
            modular.append((p, poly.as_expr()))
    for p, expr in modular:
        poly = Poly(expr, X, modulus=p)
        _, fs = poly.factor_list()
        items = []
        for f, e in fs:
            coeffs = [int(c) % p for c in f.monic().all_coeffs()]
            items += [",".join(map(str, coeffs))] * e
        src = ",".join(str(int(c) % p) for c in poly.all_coeffs())
        lines.append(f"M|{p}|{src}|{';'.join(items)}")

    for n in list(range(1, 31)) + [36, 42, 60, 105, 210]:
        coeffs = Poly(sympy.cyclotomic_poly(n, X), X).all_coeffs()[::-1]
        lines.append(f"C|{n}|{','.join(str(int(c)) for c in coeffs)}")

    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
