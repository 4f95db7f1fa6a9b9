#!/usr/bin/env python3
"""Writes tests/data/geo_figure_cases.txt: circle and ellipse cases of the
Geometry figures, computed independently with sympy.geometry.

Produced with: python3 tools/gen_geo_figure_cases.py > tests/data/geo_figure_cases.txt
(python3-sympy 1.14 on Debian; run once, the table is committed).

Each line is a case name, its inputs and the expected results, separated by
blanks; every number is a decimal text of 16 significant digits:

  circle_point   cx cy r t      -> x y       the point at parameter t (turns)
  circle_param   cx cy r px py  -> t         the parameter of the nearest point
  circle_label   cx cy r        -> x y       where the label is drawn
  circle_measure r              -> area perimeter
  ellipse_point  ax ay a b phi t -> x y      frame: centre A, semi-axes a, b,
                                             first axis turned by phi (turns)
  ellipse_box    ax ay a b phi  -> xmin ymin xmax ymax

The area and perimeter use the handheld's truncated constants
pi = 3.14159265358979 and 2 pi = 6.28318530717958, as the figures do.
"""

import sympy
from sympy import Rational as R
from sympy.geometry import Circle, Ellipse, Point, Ray

PI_TRUNC = sympy.Float("3.14159265358979", 30)
TWO_PI_TRUNC = sympy.Float("6.28318530717958", 30)


def num(v):
    return format(float(sympy.N(v, 30)), ".16g")


def line(*fields):
    print(" ".join(f if isinstance(f, str) else num(f) for f in fields))


def circle_cases():
    circles = [(0, 0, 1), (3, 4, 2), (R(-1, 2), R(5, 2), R(3, 4)), (10, -7, 5)]
    ts = [0, R(1, 8), R(1, 4), R(1, 2), R(3, 4), R(2, 3)]
    for cx, cy, r in circles:
        c = Circle(Point(cx, cy), r)
        s = sympy.Symbol("s", real=True)
        p = c.arbitrary_point(s)
        for t in ts:
            q = p.subs(s, 2 * sympy.pi * t)
            line("circle_point", cx, cy, r, t, q.x, q.y)
        # The nearest point of the circle to a point lies on the ray from the
        # centre; its parameter is that ray's angle in turns within [0, 1).
        for px, py in [(cx, cy - 3), (cx + 1, cy), (cx - 2, cy + 2), (cx + 1, cy - 1), (cx - 1, cy - R(1, 1000))]:
            hit = c.intersection(Ray(Point(cx, cy), Point(px, py)))[0]
            angle = sympy.atan2(hit.y - cy, hit.x - cx)
            turns = angle / (2 * sympy.pi)
            if turns < 0:
                turns += 1
            line("circle_param", cx, cy, r, px, py, turns)
        top = c.center + Point(0, c.radius / 2)
        line("circle_label", cx, cy, r, top.x, top.y)
    for r in [1, 2, R(1, 2), 7]:
        c = Circle(Point(0, 0), r)
        # sympy's pi replaced by the truncated constant.
        area = c.area.subs(sympy.pi, PI_TRUNC)
        perimeter = c.circumference.subs(sympy.pi, PI_TRUNC) * TWO_PI_TRUNC / (2 * PI_TRUNC)
        line("circle_measure", r, area, perimeter)


def ellipse_cases():
    frames = [(0, 0, 3, 2, 0), (1, -2, 2, 5, 0), (-3, 1, 4, 1, R(1, 4)), (2, 2, 3, 2, R(1, 8)), (0, 1, 1, 1, R(1, 12))]
    ts = [0, R(1, 4), R(3, 8), R(1, 2), R(5, 6)]
    for ax, ay, a, b, phi in frames:
        e = Ellipse(Point(ax, ay), a, b)
        angle = 2 * sympy.pi * phi
        s = sympy.Symbol("s", real=True)
        if phi in (0, R(1, 4), R(1, 2)):
            e = e.rotate(angle, Point(ax, ay))
            # sympy.geometry turns ellipses by right angles only; a quarter
            # turn swaps the semi-axes, so the parameter starts a quarter later.
            p = e.arbitrary_point(s)
            shift = 2 * sympy.pi * phi
            pts = [p.subs(s, 2 * sympy.pi * t + shift) for t in ts]
            xmin, ymin, xmax, ymax = e.bounds
        else:
            # Any other turn: the frame's curve A + a cos u e1 + b sin u e2 by
            # hand, its bounds from the extremes of each coordinate.
            e1 = (sympy.cos(angle), sympy.sin(angle))
            e2 = (-sympy.sin(angle), sympy.cos(angle))
            pts = []
            for t in ts:
                u = 2 * sympy.pi * t
                pts.append(Point(ax + a * sympy.cos(u) * e1[0] + b * sympy.sin(u) * e2[0],
                                 ay + a * sympy.cos(u) * e1[1] + b * sympy.sin(u) * e2[1]))
            rx = sympy.sqrt((a * e1[0]) ** 2 + (b * e2[0]) ** 2)
            ry = sympy.sqrt((a * e1[1]) ** 2 + (b * e2[1]) ** 2)
            xmin, ymin, xmax, ymax = ax - rx, ay - ry, ax + rx, ay + ry
        for t, q in zip(ts, pts):
            line("ellipse_point", ax, ay, a, b, phi, t, q.x, q.y)
        line("ellipse_box", ax, ay, a, b, phi, xmin, ymin, xmax, ymax)


def main():
    circle_cases()
    ellipse_cases()


if __name__ == "__main__":
    main()
