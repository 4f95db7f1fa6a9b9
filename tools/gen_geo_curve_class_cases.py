#!/usr/bin/python3
"""Typed Geometry expressions and what their classification must give, for
tests/apps/geometry/geo_cas_evaluate_test.cpp.

    /usr/bin/python3 tools/gen_geo_curve_class_cases.py > tests/data/apps/geometry/curve_class_cases.txt

(Debian's python3-sympy.) sympy decides independently of the handheld's
algebra: a plain expression in x alone that is linear gives the line
m x - y + c = 0, an equation that is linear in x and y gives a x + b y + c = 0
read from Poly(L - R), an equation of the second degree gives its six
coefficients (x^2, y^2, xy, x, y, constant) from Poly, y = f(x) with f of degree
two or more gives a function (prefer implicit 0) and a linear equation solved
for y (sympy solve) a function when the coefficients are not numbers. Point
matrices give their points.

A line: typed text | angle unit (0 deg, 1 rad) | prefer implicit | kind | numbers
(15 significant digits); theta is written "theta".
"""
import sympy as sp

x, y = sp.symbols("x y")


def num(v):
    return sp.N(v, 15)


def line(a, b, c):
    return [num(a), num(b), num(c)]


def plain(text, expr):
    """A plain expression in x: a line when linear, else a function."""
    p = sp.Poly(expr, x) if expr.is_polynomial(x) else None
    if p is not None and p.degree() <= 1:
        return 1, line(p.coeff_monomial(x), -1, p.coeff_monomial(1))
    return 4, []


def equation(lhs, rhs, prefer):
    if prefer == 0 and lhs == y and rhs.is_polynomial(x) and sp.Poly(rhs, x).degree() >= 2:
        return 4, []
    e = sp.expand(lhs - rhs)
    if e.is_polynomial(x, y):
        p = sp.Poly(e, x, y)
        if p.total_degree() <= 1:
            return 1, line(p.coeff_monomial(x), p.coeff_monomial(y), p.coeff_monomial(1))
        if sp.degree(e, x) <= 2 and sp.degree(e, y) <= 2:
            return 3, [num(p.coeff_monomial(m)) for m in (x**2, y**2, x * y, x, y, 1)]
    solved = sp.solve(e, y)
    return (4, []) if len(solved) == 1 else (0, [])


CASES = []


def add(text, angle, prefer, result):
    kind, values = result
    CASES.append((text, angle, prefer, kind, values))


for text, expr in [("2x+1", 2 * x + 1), ("5", sp.Integer(5)), ("3-x/2", 3 - x / 2),
                   ("x^2-3x", x**2 - 3 * x), ("sin(x)", sp.sin(x))]:
    add(text, 1, 0, plain(text, expr))
for text, lhs, rhs in [("x=3", x, sp.Integer(3)), ("y=x^2", y, x**2),
                       ("x^2+y^2=4", x**2 + y**2, sp.Integer(4)),
                       ("2x+3y=6", 2 * x + 3 * y, sp.Integer(6)),
                       ("x*y=1", x * y, sp.Integer(1)),
                       ("x^2/4-y^2=1", x**2 / 4 - y**2, sp.Integer(1)),
                       ("y=sin(x)", y, sp.sin(x))]:
    add(text, 1, 0, equation(lhs, rhs, 0))
add("y=x^2", 1, 1, equation(y, x**2, 1))
add("2cos(theta)", 1, 0, (5, []))
add("r=2cos(theta)", 1, 0, (5, []))
add("[[cos(t)][sin(t)]]", 1, 0, (6, []))
add("[[1][2]]", 1, 0, (7, [num(1), num(2)]))
add("[[1,2]]", 1, 0, (7, [num(1), num(2)]))
add("[[1,2][3,4]]", 1, 0, (0, []))
add("[[1,2,3][4,5,6]]", 1, 0, (9, [num(v) for v in (1, 4, 2, 5, 3, 6)]))
add("[[1,2][3,4][5,6]]", 1, 0, (10, [num(v) for v in (1, 2, 3, 4, 5, 6)]))
add("x+z", 1, 0, (0, []))
add("x^2+q", 1, 0, (0, []))

for text, angle, prefer, kind, values in CASES:
    print(" | ".join([text, str(angle), str(prefer), str(kind), " ".join(str(v) for v in values)]).rstrip())
