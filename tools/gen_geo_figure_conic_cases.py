#!/usr/bin/env python3
"""Writes tests/data/apps/geometry/circle_conic_cases.txt, the cases of the
Geometry circle and point constructions and of the arc measures, computed
with sympy (sympy.geometry and exact solving) and printed to 15 significant
digits.

Run from the repository root: python3 tools/gen_geo_figure_conic_cases.py
(needs python3-sympy; the table is committed, so the build never runs this).

Each line is: kind, its inputs, "->", then the answers separated by "|".

  three_points  ax ay bx by cx cy        the circle through the three points
                                         (x y r)
  points_line   ax ay bx by a b c        the circles through A and B that touch
                                         the line a*x + b*y + c = 0 (unit
                                         normal) from its positive side (x y r)
  two_circles   ax ay ra bx by rb        the common points of the two circles
                                         (x y)
  arc           cx cy sx sy ex ey        counter-clockwise from S to E about C:
                                         sweep (radians), arc length, and the
                                         area between arc and chord
  line_conic    kind ox oy ux uy vx vy a b c
                                         the points where the line
                                         a*x + b*y + c = 0 meets the conic
                                         O + p U + q V, p^2 + q^2 = 1 (kind 0)
                                         or p^2 - q^2 = 1 (kind 1), U and V
                                         perpendicular (x y)
  foci          kind f1x f1y f2x f2y px py
                                         the ellipse (kind 0) or hyperbola
                                         (kind 1) with foci F1, F2 through P:
                                         centre and the semi-axes, the one on
                                         the focal axis first (cx cy a b)
"""

import os
import sympy as sp
from sympy.geometry import Circle, Point, Triangle

DIGITS = 15


def num(v):
    return sp.N(sp.nsimplify(v) if not isinstance(v, sp.Basic) else v, DIGITS)


def fmt(v):
    text = str(sp.N(v, DIGITS))
    return text.rstrip("0").rstrip(".") if "." in text and "e" not in text else text


def row(kind, inputs, answers):
    ins = " ".join(fmt(sp.nsimplify(v)) for v in inputs)
    outs = " | ".join(" ".join(fmt(v) for v in a) for a in answers)
    return f"{kind} {ins} -> {outs}"


def three_points(a, b, c):
    circle = Triangle(Point(*a), Point(*b), Point(*c)).circumcircle
    return [(circle.center.x, circle.center.y, circle.radius)]


def points_line(a, b, line):
    x, y, r = sp.symbols("x y r", real=True)
    la, lb, lc = (sp.nsimplify(v) for v in line)
    eqs = [
        (x - a[0]) ** 2 + (y - a[1]) ** 2 - r ** 2,
        (x - b[0]) ** 2 + (y - b[1]) ** 2 - r ** 2,
        la * x + lb * y + lc - r,
    ]
    found = [s for s in sp.solve(eqs, [x, y, r], dict=True) if s[r] > 0]
    found.sort(key=lambda s: (float(s[x]), float(s[y])))
    return [(s[x], s[y], s[r]) for s in found]


def two_circles(a, ra, b, rb):
    points = Circle(Point(*a), ra).intersection(Circle(Point(*b), rb))
    points.sort(key=lambda p: (float(p.x), float(p.y)))
    return [(p.x, p.y) for p in points]


def arc(c, s, e):
    c, s, e = (sp.Matrix(v) for v in (c, s, e))
    a0 = sp.atan2((s - c)[1], (s - c)[0]) % (2 * sp.pi)
    a1 = sp.atan2((e - c)[1], (e - c)[0]) % (2 * sp.pi)
    if a0 > a1:
        a0 -= 2 * sp.pi
    sweep = a1 - a0
    r = (s - c).norm()
    return [(sweep, r * sweep, r ** 2 * (sweep - sp.sin(sweep)) / 2)]


def line_conic(kind, o, u, v, line):
    p, q = sp.symbols("p q", real=True)
    o, u, v = (sp.Matrix([sp.nsimplify(c) for c in w]) for w in (o, u, v))
    a, b, c = (sp.nsimplify(w) for w in line)
    x = o + p * u + q * v
    curve = p ** 2 + q ** 2 - 1 if kind == 0 else p ** 2 - q ** 2 - 1
    found = sp.solve([curve, a * x[0] + b * x[1] + c], [p, q], dict=True)
    points = sorted({(sp.nsimplify(x[0].subs(f)), sp.nsimplify(x[1].subs(f))) for f in found},
                    key=lambda t: (float(t[0]), float(t[1])))
    return points


def foci(kind, f1, f2, pt):
    f1, f2, pt = (Point(*w) for w in (f1, f2, pt))
    d1, d2 = pt.distance(f1), pt.distance(f2)
    a = (d1 + d2) / 2 if kind == 0 else abs(d1 - d2) / 2
    c = f1.distance(f2) / 2
    b = sp.sqrt(abs(a ** 2 - c ** 2))
    centre = f1.midpoint(f2)
    return [(centre.x, centre.y, a, b)]


def main():
    lines = ["# Made by tools/gen_geo_figure_conic_cases.py (sympy, 15 digits)."]
    for a, b, c in [((0, 0), (4, 0), (0, 3)), ((1, 1), (5, 2), (-2, 6)), ((-3, 0), (3, 0), (0, 1))]:
        lines.append(row("three_points", [*a, *b, *c], three_points(a, b, c)))
    for a, b, line in [((0, 2), (4, 2), (0, 1, 0)), ((1, 3), (2, 5), (0, 1, 0)),
                       ((0, 0), (2, 1), (sp.Rational(3, 5), sp.Rational(-4, 5), 5))]:
        lines.append(row("points_line", [*a, *b, *line], points_line(a, b, line)))
    for a, ra, b, rb in [((0, 0), 5, (6, 0), 5), ((1, 2), 3, (4, 6), 4), ((0, 0), 2, (1, 1), 3)]:
        lines.append(row("two_circles", [*a, ra, *b, rb], two_circles(a, ra, b, rb)))
    for c, s, e in [((0, 0), (2, 0), (0, 2)), ((1, 1), (1 + sp.sqrt(3), 2), (0, 1)),
                    ((0, 0), (sp.Rational(3, 2), sp.Rational(-3, 2) * sp.sqrt(3)),
                     (sp.Rational(3, 2) * sp.sqrt(3), sp.Rational(3, 2)))]:
        lines.append(row("arc", [*c, *s, *e], arc(c, s, e)))
    for kind, o, u, v, line in [
            (0, (0, 0), (2, 0), (0, 1), (0, 1, sp.Rational(-1, 2))),
            (0, (1, 1), (2, 1), (sp.Rational(-1, 2), 1), (1, 0, -2)),
            (1, (0, 0), (1, 0), (0, 1), (0, 1, -1)),
            (1, (1, -1), (2, 0), (0, 1), (sp.Rational(3, 5), sp.Rational(4, 5), -4))]:
        lines.append(row("line_conic", [kind, *o, *u, *v, *line], line_conic(kind, o, u, v, line)))
    for kind, f1, f2, pt in [(0, (-4, 0), (4, 0), (0, 3)), (0, (1, 1), (3, 2), (0, 4)),
                             (1, (-5, 0), (5, 0), (4, 0)), (1, (0, 0), (2, 2), (3, 0))]:
        lines.append(row("foci", [kind, *f1, *f2, *pt], foci(kind, f1, f2, pt)))
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "tests", "data", "apps", "geometry", "circle_conic_cases.txt")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
