#!/usr/bin/env python3
"""Cases for the plot library's conic frames: random frames of every kind with
their equations, classes, foci, semi-axes and directrices.

How the expected values are made, independently of the C++ code:
- Frames are random with exact decimal data: a centre (vertex) with two
  decimals, a unit direction u from a Pythagorean triple over 5, 25 or 125,
  and decimal lengths, so the frame points are exact decimals too.
- The equation is the frame's defining curve written out in sympy exactly:
  (w.u)^2/l1^2 + s*(w.v)^2/l2^2 - 1 = 0 (s = +1 ellipse, -1 hyperbola) with
  w = (x, y) - A and v = u turned counter-clockwise; for a parabola of vertex
  A and focus A + d*u, X^2 - Y = 0 with X = w.(u.y, -u.x)/(4d), Y = w.u/(4d);
  for a line pair, the product of the two lines A-B and A-C with unit normals
  (the unit left normal of the direction).
- The class (0 ellipse, 1 hyperbola, 2 parabola, 3 line pair by a zero value
  at the centre) comes from numpy's linalg.eigh of the 2 x 2 quadratic part.
- Foci and semi-axes of ellipses from sympy.geometry.Ellipse in standard
  position, moved onto the frame in exact arithmetic; of hyperbolas from the
  equation itself (sympy's eigenvectors of the quadratic part, the constant at
  the centre, c^2 = a^2 + b^2); focal length, vertex and directrix of
  parabolas from sympy.geometry.Parabola in standard position, moved the
  same way. The directrix is written with its unit normal pointing from the
  focus towards the vertex.

Lines (reals with 20 significant digits):
    frame KIND Ax Ay Bx By Cx Cy  a b k g f c  CLASS  F1x F1y F2x F2y  L1 L2  DA DB DC
a..c the coefficients of a*x^2 + b*y^2 + 2k*xy + 2g*x + 2f*y + c = 0; L1, L2
the semi-axes (for a parabola the focal length and 0); DA DB DC the directrix
of a parabola (0 0 0 for the others). Line pairs have foci A, A and semi-axes
|B - A|, |C - A|.

Usage: gen_geo_conic_cases.py OUTPUT. Run once with Debian's python3-sympy
(sympy 1.11) and python3-numpy (numpy 1.24); the table is committed.
"""
import random
import sys

import numpy as np
from sympy import Ellipse, Line, Matrix, Parabola, Point, Rational, expand, simplify, sqrt, symbols

X, Y = symbols("x y", real=True)

DIRECTIONS = [(3, 4, 5), (4, 3, 5), (7, 24, 25), (24, 7, 25), (44, 117, 125), (117, 44, 125),
              (1, 0, 1), (0, 1, 1)]


def n20(v):
    v = simplify(v)
    if v == 0:
        return "0"
    return "%s" % v.evalf(20)


def dec(rng, lo, hi, places=2):
    scale = 10 ** places
    return Rational(rng.randint(lo * scale, hi * scale), scale)


def direction(rng):
    p, q, r = rng.choice(DIRECTIONS)
    ux, uy = Rational(p, r), Rational(q, r)
    return ux * rng.choice((1, -1)), uy * rng.choice((1, -1))


def coefficients(expr):
    """(a, b, k, g, f, c) of a second-degree polynomial in x and y."""
    poly = expand(expr).as_poly(X, Y)
    get = lambda i, j: poly.coeff_monomial(X**i * Y**j)
    return [get(2, 0), get(0, 2), get(1, 1) / 2, get(1, 0) / 2, get(0, 1) / 2, get(0, 0)]


def classify(co):
    a, b, k, g, f, c = [float(v) for v in co]
    values = np.linalg.eigh(np.array([[a, k], [k, b]]))[0]
    scale = max(abs(values))
    if abs(values[0]) < 1e-9 * scale or abs(values[1]) < 1e-9 * scale:
        return 2
    det = a * b - k * k
    x0, y0 = (k * f - b * g) / det, (k * g - a * f) / det
    if abs(c + g * x0 + f * y0) < 1e-9 * max(1.0, abs(c)):
        return 3
    return 0 if values[0] * values[1] > 0 else 1


def moved(p, a, u, v):
    """A point of standard position (first axis along x) moved onto the frame."""
    return Point(a.x + p.x * u[0] + p.y * v[0], a.y + p.x * u[1] + p.y * v[1])


def central(rng, kind):
    a = Point(dec(rng, -5, 5), dec(rng, -5, 5))
    u = direction(rng)
    v = (-u[1], u[0])
    l1, l2 = dec(rng, 1, 6, 1), dec(rng, 1, 6, 1)
    if kind == 0 and rng.random() < 0.15:
        l2 = l1
    b = Point(a.x + l1 * u[0], a.y + l1 * u[1])
    c = Point(a.x + l2 * v[0], a.y + l2 * v[1])
    wu = (X - a.x) * u[0] + (Y - a.y) * u[1]
    wv = (X - a.x) * v[0] + (Y - a.y) * v[1]
    sign = 1 if kind == 0 else -1
    co = coefficients(wu**2 / l1**2 + sign * wv**2 / l2**2 - 1)
    if kind == 0:
        e = Ellipse(Point(0, 0), l1, l2)
        f1, f2 = e.foci
        if l2 > l1:  # the major axis is the second one
            f1, f2 = sorted((f1, f2), key=lambda p: p.y)
        else:
            f1, f2 = sorted((f1, f2), key=lambda p: p.x)
        axes = (e.hradius, e.vradius)
    else:
        # From the equation: principal values of the quadratic part and the
        # constant at the centre.
        q = Matrix([[co[0], co[2]], [co[2], co[1]]])
        vals = sorted(q.eigenvals().keys(), key=lambda t: -t)
        centre_value = co[5] + co[3] * a.x + co[4] * a.y
        semi_t = sqrt(-centre_value / vals[0])
        semi_c = sqrt(centre_value / vals[1])
        focal = sqrt(semi_t**2 + semi_c**2)
        f1, f2 = Point(-focal, 0), Point(focal, 0)
        axes = (semi_t, semi_c)
    f1, f2 = moved(f1, a, u, v), moved(f2, a, u, v)
    return [kind, a, b, c, co, f1, f2, axes, (0, 0, 0)]


def parabola(rng):
    a = Point(dec(rng, -5, 5), dec(rng, -5, 5))
    u = direction(rng)
    d = dec(rng, 1, 4, 2) / 2
    b = Point(a.x + d * u[0], a.y + d * u[1])
    e1 = (u[1], -u[0])
    w = ((X - a.x), (Y - a.y))
    sx = (w[0] * e1[0] + w[1] * e1[1]) / (4 * d)
    sy = (w[0] * u[0] + w[1] * u[1]) / (4 * d)
    co = coefficients(sx**2 - sy)
    # Standard position with the axis along +y: focus (0, d), directrix y = -d.
    p = Parabola(Point(0, d), Line(Point(0, -d), Point(1, -d)))
    assert p.vertex == Point(0, 0)
    focal = p.focal_length
    # Frame coordinates: first axis e1, second axis u.
    focus = moved(p.focus, a, e1, u)
    vertex = moved(p.vertex, a, e1, u)
    assert focus == b and vertex == a
    dpoint = moved(Point(0, -focal), a, e1, u)
    normal = (-u[0], -u[1])  # from the focus towards the vertex
    directrix = (normal[0], normal[1], -(normal[0] * dpoint.x + normal[1] * dpoint.y))
    return [2, a, b, Point(0, 0), co, b, b, (focal, 0), directrix]


def line_pair(rng):
    a = Point(dec(rng, -5, 5), dec(rng, -5, 5))
    u, v = direction(rng), direction(rng)
    while u[0] * v[1] - u[1] * v[0] == 0:
        v = direction(rng)
    l1, l2 = dec(rng, 1, 3, 1), dec(rng, 1, 3, 1)
    b = Point(a.x + l1 * u[0], a.y + l1 * u[1])
    c = Point(a.x + l2 * v[0], a.y + l2 * v[1])

    def unit_line(p, q):
        nx, ny = -(q.y - p.y), q.x - p.x
        length = sqrt(nx * nx + ny * ny)
        nx, ny = nx / length, ny / length
        return nx * X + ny * Y - (nx * p.x + ny * p.y)

    co = coefficients(unit_line(a, b) * unit_line(a, c))
    return [3, a, b, c, co, a, a, (l1, l2), (0, 0, 0)]


def main():
    rng = random.Random(8142)
    lines = []
    kinds = [0] * 70 + [1] * 60 + [2] * 50 + [3] * 20
    for kind in kinds:
        if kind in (0, 1):
            case = central(rng, kind)
        elif kind == 2:
            case = parabola(rng)
        else:
            case = line_pair(rng)
        kind, a, b, c, co, f1, f2, axes, directrix = case
        klass = classify(co)
        assert klass == kind, (kind, klass, co)
        words = ["frame", str(kind)]
        words += [n20(t) for t in (a.x, a.y, b.x, b.y, c.x, c.y)]
        words += [n20(t) for t in co]
        words += [str(klass)]
        words += [n20(t) for t in (f1.x, f1.y, f2.x, f2.y)]
        words += [n20(t) for t in axes]
        words += [n20(t) for t in directrix]
        lines.append(" ".join(words))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
