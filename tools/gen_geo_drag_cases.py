#!/usr/bin/env python3
"""Drags of a sheet's free point, computed with sympy.geometry and printed to
15 digits for tests/apps/geometry/geo_figure_store_test.cpp:

    /usr/bin/python3 tools/gen_geo_drag_cases.py > tests/data/apps/geometry/drag_cases.txt

on_segment ax ay bx by px py -> end  x' y'  -> px' py'
    A point P held on segment AB (distance 0) while one end is dragged
    ("a" or "b") to (x', y'). When the segment's normal turns by more than
    1 - cos = 0.1, P first turns with the segment about the point where the
    old and the new line cross; then it drops perpendicularly onto the new
    line.
"""
import sympy as sp
from sympy.geometry import Line, Point


def fmt(v):
    v = sp.N(v, 30)
    if abs(v) < sp.Float("1e-25"):
        return "0"
    return "%.15g" % float(v)


def unit_normal(p, q):
    d = q - p
    n = sp.Matrix([-d.y, d.x])
    return n / sp.sqrt(n.dot(n))


def drag(a, b, p, end, to):
    a, b, p, to = Point(*a), Point(*b), Point(*p), Point(*to)
    a2, b2 = (to, b) if end == "a" else (a, to)
    n0, n1 = unit_normal(a, b), unit_normal(a2, b2)
    old, new = Line(a, b), Line(a2, b2)
    x = p
    if 1 - n0.dot(n1) > sp.Rational(1, 10):
        centre = old.intersection(new)[0]
        theta = sp.atan2(n0[0] * n1[1] - n0[1] * n1[0], n0.dot(n1))
        x = x.rotate(theta, centre)
    return new.projection(x)


def main():
    print("# Made by tools/gen_geo_drag_cases.py (sympy.geometry, 15 digits).")
    c10, s10 = sp.cos(sp.pi / 18), sp.sin(sp.pi / 18)
    cases = [
        ((0, 0), (2, 0), (1, 0), "b", (1, 1)),                  # turned 45 degrees about A
        ((0, 0), (2, 0), (sp.Rational(1, 2), 0), "b", (0, 2)),  # 90 degrees
        ((0, 0), (2, 0), (1, 0), "b", (2 * c10, 2 * s10)),      # 10 degrees: dropped only
        ((0, 0), (4, 0), (3, 0), "a", (0, 4)),                  # turned about B
        ((1, 1), (3, 1), (2, 1), "a", (-1, 1)),                 # along its own line: stays
        ((0, 0), (3, 4), (sp.Rational(3, 2), 2), "b", (-4, 3)),
    ]
    for a, b, p, end, to in cases:
        r = drag(a, b, p, end, to)
        ins = " ".join(fmt(v) for v in (*a, *b, *p))
        print("on_segment %s -> %s %s %s -> %s %s" % (ins, end, fmt(to[0]), fmt(to[1]), fmt(r.x), fmt(r.y)))


if __name__ == "__main__":
    main()
