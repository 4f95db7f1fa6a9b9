#!/usr/bin/env python3
"""Writes tests/data/apps/geometry/transform_region_cases.txt, the cases of the
Geometry transformation figures, their solvers, regular polygons and regions,
computed with sympy (sympy.geometry for reflections, rotations, bisectors and
regular polygons; sympy.Matrix for 3 x 3 products) and printed to 15
significant digits.

Run from the repository root: python3 tools/gen_geo_figure_transform_cases.py
(needs python3-sympy; the table is committed, so the build never runs this).

Each line is a kind, its inputs, "->", then the expected numbers:

  translate  vx vy  px py              -> x y     the image of P
  reflect    a b c  px py              -> x y     mirror a*x + b*y + c = 0
  rotate     cx cy theta  px py        -> x y     counter-clockwise, radians
  dilate     cx cy k  px py            -> x y
  matrix     m11 m12 m13 m21 m22 m23  px py -> x y   the general transform
  bisector   ax ay  bx by              -> a b c   the perpendicular bisector,
                                                  unit normal along B - A
  polygon    n  cx cy  vx vy           -> x1 y1 ... the vertices of the regular
                                                  n-gon with centre C and first
                                                  vertex V, counter-clockwise
  region     kind ...                  -> area perimeter crossing
      kind "pts": k x1 y1 ... xk yk          a polygon on its vertices
      kind "arc": k x1 y1 ... xk yk  i r s   side i (from vertex i to i+1) an
                                            arc of radius r; s = +1 bulging
                                            out of the polygon, -1 into it
      kind "arc2": x1 y1 x2 y2  r1 s1  r2 s2  two arcs on the same two ends
"""

import sympy as sp
from sympy.geometry import Line, Point, Polygon, RegularPolygon, Segment

OUT = "tests/data/apps/geometry/transform_region_cases.txt"


def f(v):
    return format(float(sp.N(v, 30)), ".15g")


def pts(points):
    return " ".join(f"{f(p.x)} {f(p.y)}" for p in points)


def line_through_eq(a, b, c):
    # Two points of a*x + b*y + c = 0.
    if b != 0:
        return Line(Point(0, -sp.Rational(c) / b), Point(1, -(sp.Rational(a) + sp.Rational(c)) / b))
    return Line(Point(-sp.Rational(c) / a, 0), Point(-sp.Rational(c) / a, 1))


def R(v):
    return sp.nsimplify(v, rational=True)


def segment_area(r, chord):
    # The circular segment cut off by the chord: r^2 (theta - sin theta) / 2.
    theta = 2 * sp.asin(chord / (2 * r))
    return r**2 * (theta - sp.sin(theta)) / 2, r * theta


def self_crossing(points):
    n = len(points)
    sides = [Segment(points[i], points[(i + 1) % n]) for i in range(n)]
    for i in range(n):
        for j in range(i + 1, n):
            if j == i + 1 or (i == 0 and j == n - 1):
                continue
            if sides[i].intersection(sides[j]):
                return 1
    return 0


def main():
    rows = []
    probe = [Point(R(1), R(2)), Point(R(-3), R("0.5")), Point(0, 0)]

    for v in [(R(2), R(-1)), (R("0.25"), R(3))]:
        for p in probe:
            q = p.translate(*v)
            rows.append(f"translate {f(v[0])} {f(v[1])}  {f(p.x)} {f(p.y)} -> {f(q.x)} {f(q.y)}")
    for a, b, c in [(1, 0, -2), (0, 1, 1), (R("0.6"), R("0.8"), R(-1)), (1, 1, 0)]:
        line = line_through_eq(a, b, c)
        for p in probe:
            q = p.reflect(line)
            rows.append(f"reflect {f(a)} {f(b)} {f(c)}  {f(p.x)} {f(p.y)} -> {f(q.x)} {f(q.y)}")
    for cx, cy, th in [(R(1), R(1), sp.pi / 3), (R(-2), R("0.5"), R("2.5")), (0, 0, -sp.pi / 2)]:
        for p in probe:
            q = p.rotate(th, Point(cx, cy))
            rows.append(f"rotate {f(cx)} {f(cy)} {f(th)}  {f(p.x)} {f(p.y)} -> {f(q.x)} {f(q.y)}")
    for cx, cy, k in [(R(1), R(-1), R(2)), (0, R(3), R("-0.5"))]:
        for p in probe:
            q = p.scale(k, k, Point(cx, cy))
            rows.append(f"dilate {f(cx)} {f(cy)} {f(k)}  {f(p.x)} {f(p.y)} -> {f(q.x)} {f(q.y)}")
    for m in [(1, R("0.5"), 2, 0, 1, -1), (2, 0, 0, 0, R("0.5"), 1), (0, -1, 3, 1, 0, 0)]:
        M = sp.Matrix([[m[0], m[1], m[2]], [m[3], m[4], m[5]], [0, 0, 1]])
        for p in probe:
            q = M * sp.Matrix([p.x, p.y, 1])
            rows.append("matrix " + " ".join(f(v) for v in m) + f"  {f(p.x)} {f(p.y)} -> {f(q[0])} {f(q[1])}")

    for a, b in [(Point(0, 0), Point(2, 0)), (Point(1, 1), Point(R(-2), R(5))), (Point(R("0.5"), 3), Point(4, R(-1)))]:
        bis = Segment(a, b).perpendicular_bisector()
        d = b - a
        n = d / sp.sqrt(d.x**2 + d.y**2)
        mid = (a + b) / 2
        c = -(n.x * mid.x + n.y * mid.y)
        # The bisector's own equation agrees with the unit normal along B - A.
        assert sp.simplify(bis.distance(mid)) == 0
        rows.append(f"bisector {f(a.x)} {f(a.y)}  {f(b.x)} {f(b.y)} -> {f(n.x)} {f(n.y)} {f(c)}")

    for n, c, v in [(3, Point(0, 0), Point(1, 0)), (6, Point(1, 2), Point(3, 2)), (5, Point(-1, 0), Point(R(-1), R(2))),
                    (4, Point(R("0.5"), R("0.5")), Point(1, 1))]:
        r = c.distance(v)
        rot = sp.atan2(v.y - c.y, v.x - c.x)
        poly = RegularPolygon(c, r, n, rot)
        rows.append(f"polygon {n}  {f(c.x)} {f(c.y)}  {f(v.x)} {f(v.y)} -> {pts(poly.vertices)}")

    def region_pts(points):
        poly = Polygon(*points)
        area = poly.area if isinstance(poly, Polygon) else 0
        per = sum(Segment(points[i], points[(i + 1) % len(points)]).length for i in range(len(points)))
        cross = self_crossing(points)
        # A bow tie's shoelace sum: the signed sum as the vertices stand.
        signed = sum(points[i].x * points[(i + 1) % len(points)].y - points[(i + 1) % len(points)].x * points[i].y
                     for i in range(len(points))) / 2
        if cross:
            area = signed
        return area, per, cross

    square = [Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)]
    for points in [square, [Point(0, 0), Point(2, 0), Point(0, 1)], [Point(0, 0), Point(1, 1), Point(1, 0), Point(0, 1)],
                   [Point(0, 0), Point(3, 0), Point(3, 2), Point(1, 3), Point(0, 2)]]:
        area, per, cross = region_pts(points)
        rows.append(f"region pts {len(points)} {pts(points)} -> {f(area)} {f(per)} {cross}")
    for r, s in [(1, 1), (1, -1), (R("0.75"), 1)]:
        seg, arc = segment_area(r, 1)
        area = 1 + s * seg
        per = 3 + arc
        rows.append(f"region arc 4 {pts(square)}  0 {f(r)} {s} -> {f(area)} {f(per)} 0")
    for r1, s1, r2, s2 in [(1, 1, 2, 1), (1, 1, 2, -1)]:
        a1, l1 = segment_area(r1, 2)
        a2, l2 = segment_area(r2, 2)
        # Same direction: the lens between them; opposite: the two together.
        area = abs(a1 - a2) if s1 == s2 else a1 + a2
        rows.append(f"region arc2 0 0 2 0  {f(r1)} {s1} {f(r2)} {s2} -> {f(area)} {f(l1 + l2)} 0")

    with open(OUT, "w") as out:
        out.write("# Made by tools/gen_geo_figure_transform_cases.py; do not edit.\n")
        for row in rows:
            out.write(row + "\n")


if __name__ == "__main__":
    main()
