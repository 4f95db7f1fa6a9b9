#!/usr/bin/env python3
"""Writes tests/data/apps/geometry/line_solver_cases.txt, the cases of the
Geometry line constructions, computed with sympy.geometry and printed to 15
significant digits.

Run from the repository root: python3 tools/gen_geo_line_solver_cases.py
(needs python3-sympy; the table is committed, so the build never runs this).

Each line is: kind, its inputs, "->", then one or more expected lines
(a b c of a*x + b*y + c = 0) separated by "|". Lines with unit normals.

  angle       l1a l1b l1c  l2a l2b l2c  theta       target line L2 turned to
                                                    the held angle with L1
  angle_dist  na nb  px py  d  theta                the partner line's normal
                                                    turned by -theta, offset d at P
  dir_dist    dx dy  px py  d                       direction D, offset d at P
  parallel    a b c  h side orientation             partner shifted
  at_dist     na nb  px py  d                       normal kept, offset d at P
  two_dist    ax ay d1  bx by d2                    every line whose offsets
                                                    are d1 at A and d2 at B
  tan_pt      kind ax ay bx by cx cy  px py         the tangents through P of
                                                    the conic of the frame
                                                    (centre or vertex A, axis
                                                    ends or focus B, C); none
                                                    when P is inside
  tan_dir     kind ax ay bx by cx cy  na nb c0      of the tangents with normal
                                                    n, the one whose constant
                                                    is nearer c0
The tangents are found from the discriminant of the curve cut by a line,
with the frame's curve written out by hand: ellipse (kind 0) with semi-axes
|B - A| and |C - A| along the coordinate axes, parabola (kind 2) with vertex
A and focus B on a vertical axis.
"""

import os
import sympy as sp
from sympy.geometry import Line, Point

DIGITS = 15


def fmt(v):
    v = sp.N(v, 30)
    if abs(v) < sp.Float("1e-13"):
        return "0"
    return "%.15g" % float(v)


def unit_line(a, b, c):
    n = sp.sqrt(a * a + b * b)
    return (a / n, b / n, c / n)


def rotate(n, theta):
    # The normal turned by theta, counterclockwise.
    p = Point(n[0], n[1]).rotate(theta)
    return (p.x, p.y)


def line_through(n, p, offset=0):
    return (n[0], n[1], offset - (n[0] * p[0] + n[1] * p[1]))


def angle_case(l1, l2, theta):
    n = rotate((l1[0], l1[1]), -theta)
    special = any(abs(sp.N(t)) < 1e-10 for t in (theta, theta - sp.pi, theta + sp.pi))
    if special:
        # The foot of the origin on the target line.
        nn = l2[0] ** 2 + l2[1] ** 2
        pivot = (-l2[2] * l2[0] / nn, -l2[2] * l2[1] / nn)
    else:
        g1 = Line(sp.Point(0, -l1[2] / l1[1]) if l1[1] != 0 else sp.Point(-l1[2] / l1[0], 0),
                  slope=(-l1[0] / l1[1]) if l1[1] != 0 else sp.oo)
        g2 = Line(sp.Point(0, -l2[2] / l2[1]) if l2[1] != 0 else sp.Point(-l2[2] / l2[0], 0),
                  slope=(-l2[0] / l2[1]) if l2[1] != 0 else sp.oo)
        q = g1.intersection(g2)[0]
        pivot = (q.x, q.y)
    return [line_through(n, pivot)]


def two_dist_case(a, d1, b, d2):
    x, y, c = sp.symbols("x y c", real=True)
    sols = sp.solve([x * a[0] + y * a[1] + c - d1, x * b[0] + y * b[1] + c - d2, x * x + y * y - 1],
                    [x, y, c], dict=True)
    return [(s[x], s[y], s[c]) for s in sols]


X, Y = sp.symbols("X Y", real=True)


def conic_of(kind, a, b, c):
    if kind == 0:
        ra = sp.sqrt((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2)
        rb = sp.sqrt((c[0] - a[0]) ** 2 + (c[1] - a[1]) ** 2)
        return (X - a[0]) ** 2 / ra ** 2 + (Y - a[1]) ** 2 / rb ** 2 - 1
    p = b[1] - a[1]  # the focal distance, axis vertical
    return (X - a[0]) ** 2 - 4 * p * (Y - a[1])


def sign_fixed(line):
    a, b, c = line
    if sp.N(a) < -1e-12 or (abs(sp.N(a)) <= 1e-12 and sp.N(b) < 0):
        return (-a, -b, -c)
    return line


def tangents_through(conic, px, py):
    m = sp.symbols("m", real=True)
    poly = sp.Poly(sp.expand(conic.subs(Y, m * (X - px) + py)), X)
    disc = sp.discriminant(poly.as_expr(), X) if poly.degree() == 2 else None
    lines = []
    if disc is not None:
        for root in sp.solve(sp.Eq(disc, 0), m):
            if not root.is_real:
                continue
            lines.append(sign_fixed(unit_line(root, -1, py - root * px)))
    return lines


def tangent_with_normal(conic, na, nb, c0):
    c = sp.symbols("c", real=True)
    poly = sp.Poly(sp.expand(conic.subs(Y, -(na * X + c) / nb)), X)
    if poly.degree() == 2:
        roots = [r for r in sp.solve(sp.discriminant(poly.as_expr(), X), c) if r.is_real]
    else:
        roots = [r for r in sp.solve(poly.all_coeffs()[0], c) if r.is_real]
    best = min(roots, key=lambda r: abs(sp.N(r - c0)))
    return (na, nb, best)


def R(s):
    return sp.Rational(s)


def main():
    rows = []

    def add(kind, inputs, lines):
        text = " ".join(fmt(v) for v in inputs)
        out = " | ".join(" ".join(v if isinstance(v, str) else fmt(v) for v in line) for line in lines)
        rows.append("%s %s -> %s" % (kind, text, out))

    s2 = sp.sqrt(2) / 2
    for l1, l2, theta in [
        ((0, 1, 0), (1, 0, -2), sp.pi / 4),
        ((0, 1, -1), (s2, -s2, 0), sp.pi / 3),
        ((sp.Rational(3, 5), sp.Rational(4, 5), -2), (0, 1, 3), sp.Rational(1, 2)),
        ((0, 1, 0), (0, 1, -3), sp.Integer(0)),
        ((1, 0, 1), (1, 0, -4), sp.pi),
        ((sp.Rational(3, 5), sp.Rational(4, 5), 1), (sp.Rational(-4, 5), sp.Rational(3, 5), 2), sp.Integer(0)),
    ]:
        add("angle", [*l1, *l2, theta], angle_case(l1, l2, theta))

    for n, p, d, theta in [
        ((0, 1), (2, 3), 1, sp.pi / 6),
        ((sp.Rational(3, 5), sp.Rational(4, 5)), (-1, 2), sp.Rational(-5, 2), sp.Rational(7, 10)),
        ((1, 0), (0, 0), 2, sp.pi / 2),
    ]:
        add("angle_dist", [*n, *p, d, theta], [line_through(rotate(n, -theta), p, d)])

    for dvec, p, d in [((1, 1), (0, 0), 1), ((3, -4), (2, 5), sp.Rational(-3, 2)), ((0, 2), (1, 1), 0)]:
        nrm = sp.sqrt(dvec[0] ** 2 + dvec[1] ** 2)
        n = (-dvec[1] / nrm, dvec[0] / nrm)
        add("dir_dist", [*dvec, *p, d], [line_through(n, p, d)])

    for line, h, side, orient in [
        ((0, 1, -1), 2, 1, 1),
        ((sp.Rational(3, 5), sp.Rational(4, 5), 2), sp.Rational(1, 2), -1, 1),
        ((1, 0, 3), 0, 1, 0),
        ((1, 0, 3), sp.Rational(5, 4), -1, 0),
    ]:
        c = line[2] - side * h
        exp = (line[0], line[1], c) if orient == 1 else (-line[0], -line[1], -c)
        add("parallel", [*line, h, side, orient], [exp])

    for n, p, d in [((0, 1), (1, 2), 3), ((sp.Rational(3, 5), sp.Rational(-4, 5)), (2, -1), sp.Rational(-1, 2))]:
        add("at_dist", [*n, *p, d], [line_through(n, p, d)])

    for a, d1, b, d2 in [
        ((0, 0), 1, (4, 0), 1),
        ((0, 0), 1, (5, 0), 2),
        ((1, 1), -1, (4, 5), 2),
        ((-2, 0), sp.Rational(1, 2), (3, 1), sp.Rational(1, 2)),
    ]:
        add("two_dist", [*a, d1, *b, d2], two_dist_case(a, d1, b, d2))

    for kind, a, b, c, p in [
        (0, (0, 0), (3, 0), (0, 2), (5, 1)),
        (0, (1, -1), (3, -1), (1, 0), (-2, 3)),
        (0, (0, 0), (3, 0), (0, 2), (1, 1)),  # inside: no tangent
        (2, (0, 0), (0, sp.Rational(1, 4)), (0, 0), (1, -2)),
        (2, (1, 1), (1, 2), (0, 0), (4, 0)),
    ]:
        conic = conic_of(kind, a, b, c)
        lines = tangents_through(conic, *p)
        add("tan_pt", [kind, *a, *b, *c, *p], lines if lines else [("none",)])

    for kind, a, b, c, n, c0 in [
        (0, (0, 0), (3, 0), (0, 2), (sp.Rational(3, 5), sp.Rational(4, 5)), 5),
        (0, (1, -1), (3, -1), (1, 0), (0, 1), -7),
        (2, (0, 0), (0, sp.Rational(1, 4)), (0, 0), (sp.Rational(-4, 5), sp.Rational(3, 5)), 0),
    ]:
        conic = conic_of(kind, a, b, c)
        add("tan_dir", [kind, *a, *b, *c, *n, c0], [tangent_with_normal(conic, n[0], n[1], c0)])

    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "tests", "data", "apps", "geometry", "line_solver_cases.txt")
    with open(path, "w") as f:
        f.write("# Made by tools/gen_geo_line_solver_cases.py (sympy.geometry, 15 digits).\n")
        for r in rows:
            f.write(r + "\n")


if __name__ == "__main__":
    main()
