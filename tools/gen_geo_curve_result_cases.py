#!/usr/bin/python3
"""Second-degree curve results and the figure each must give, for
geo_curve_result_test.cpp.

    /usr/bin/python3 tools/gen_geo_curve_result_cases.py > tests/data/geometry/geo_curve_result_cases.txt

(Debian's python3-sympy.) Each equation A x^2 + C y^2 + B x y + D x + E y + F = 0
is given as a sympy expression; sympy reads its coefficients and decides,
independently of the figure code:
  line    when A, C and B vanish: the unit normal (D, E)/|(D, E)| and F/|(D, E)|;
  circle  when B = 0 and A = C != 0: centre and radius by completing the
          square (no figure when r^2 is not positive);
  conic   otherwise, for non-degenerate curves (the 3 x 3 determinant is not
          0): the kind by the discriminant B^2 - 4AC (0 ellipse, 1
          hyperbola, 2 parabola) and one real point of the curve.

A line: A C B D E F | what | values, numbers with 15 significant digits:
  line nx ny c;  circle cx cy r;  conic kind px py;  none.
"""
import sympy as sp

x, y = sp.symbols("x y")

CASES = [
    x**2 + y**2 - 4,
    2 * x**2 + 2 * y**2 - 8,
    x**2 + y**2 - 2 * x + 4 * y - 4,
    2 * x**2 + 2 * y**2 + 4 * x,
    x**2 + y**2 + 4,
    x**2 + y**2,
    3 * x + 4 * y - 10,
    y - 5,
    -2 * x + sp.Rational(1, 2),
    x**2 + x * y + y**2 - 1,
    4 * x**2 + y**2 - 4,
    x**2 - y**2 - 1,
    y**2 - 4 * x,
    x**2 - 2 * x * y + y**2 - x - y,
    3 * x**2 + 2 * x * y - y**2 + x - 7,
]


def num(v):
    return "%.15g" % float(v)


def coefficients(expr):
    p = sp.Poly(sp.expand(expr), x, y)
    c = lambda i, j: p.coeff_monomial(x**i * y**j)
    return [c(2, 0), c(0, 2), c(1, 1), c(1, 0), c(0, 1), c(0, 0)]


def point_on(expr):
    # A real point: solve for y at a few x, then for x at a few y.
    for x0 in [0, 1, -1, 2, -2, sp.Rational(1, 2), 3]:
        for s in sp.solve(expr.subs(x, x0), y):
            if s.is_real:
                return x0, s
    for y0 in [0, 1, -1, 2, -2]:
        for s in sp.solve(expr.subs(y, y0), x):
            if s.is_real:
                return s, y0
    raise ValueError(expr)


def classify(expr):
    A, C, B, D, E, F = coefficients(expr)
    if A == 0 and C == 0 and B == 0:
        n = sp.sqrt(D**2 + E**2)
        return "line %s %s %s" % (num(D / n), num(E / n), num(F / n))
    if B == 0 and A == C:
        cx, cy = -D / (2 * A), -E / (2 * A)
        r2 = cx**2 + cy**2 - F / A
        if r2 <= 0:
            return "none"
        return "circle %s %s %s" % (num(cx), num(cy), num(sp.sqrt(r2)))
    m = sp.Matrix([[A, B / 2, D / 2], [B / 2, C, E / 2], [D / 2, E / 2, F]])
    if m.det() == 0:
        raise ValueError("degenerate: %s" % expr)
    disc = B**2 - 4 * A * C
    kind = 0 if disc < 0 else (1 if disc > 0 else 2)
    px, py = point_on(expr)
    return "conic %d %s %s" % (kind, num(px), num(py))


def main():
    for expr in CASES:
        cs = coefficients(expr)
        print("%s | %s" % (" ".join(num(c) for c in cs), classify(expr)))


main()
