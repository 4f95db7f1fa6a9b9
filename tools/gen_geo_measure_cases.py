#!/usr/bin/env python3
"""Cases for the Geometry measurements of one and two figures.

How the expected values are made, independently of the C++ code: sympy's
exact geometry on integer data (Segment.length, Line.slope, Line.angle_between,
Point.distance, Line.distance, Circle.center and radius), evaluated to 20
digits. Directions are the polar angle of the second end point seen from the
first, in degrees in [0, 360). The angle of two lines is the acute one (the
measurement's default), its supplement the other. The gap of a line and a
circle is the centre's distance from the line less the radius (negative when
the line cuts the circle).

Lines (reals with 20 significant digits; "inf" and "-inf" for a vertical
slope, by the direction's y):
    segment x1 y1 x2 y2 LENGTH SLOPE DIRECTION
    lines x1 y1 x2 y2 x3 y3 x4 y4 ANGLE SUPPLEMENT    line 12 and line 34
    point_line px py x1 y1 x2 y2 DISTANCE
    line_circle x1 y1 x2 y2 cx cy r GAP

Usage: gen_geo_measure_cases.py OUTPUT. Run once with Debian's python3-sympy;
the table is committed.
"""
import random
import sys

from sympy import Circle, Line, Point, Segment, atan2, deg, pi, oo


def n20(v):
    v = v.evalf(30)
    return "0" if v == 0 else "%s" % v.evalf(20)


def direction_deg(p, q):
    a = atan2(q.y - p.y, q.x - p.x)
    if a < 0:
        a += 2 * pi
    return deg(a)


def main():
    out_path = sys.argv[1]
    rng = random.Random(2026)
    rows = []

    fixed_segments = [((0, 0), (3, 4)), ((0, 0), (0, -1)), ((0, 0), (0, 5)), ((2, 1), (-4, 1)),
                      ((-1, -1), (-3, -5)), ((1, 2), (4, -2))]
    for _ in range(10):
        a = (rng.randint(-9, 9), rng.randint(-9, 9))
        b = (rng.randint(-9, 9), rng.randint(-9, 9))
        if a != b:
            fixed_segments.append((a, b))
    for a, b in fixed_segments:
        p, q = Point(*a), Point(*b)
        s = Segment(p, q)
        slope = Line(p, q).slope
        if slope in (oo, -oo) or q.x == p.x:
            slope_text = "inf" if q.y > p.y else "-inf"
        else:
            slope_text = n20(slope)
        rows.append("segment %d %d %d %d %s %s %s" % (a + b + (n20(s.length), slope_text, n20(direction_deg(p, q)))))

    line_pairs = [((0, 0, 1, 0), (0, 0, 0, 1)),             # perpendicular
                  ((0, 0, 1, 0), (0, 0, -1, 1)),            # 135 degrees: acute 45
                  ((0, 0, 2, 0), (1, 1, 1 + 1, 1 + 3)),     # tan = 3
                  ((0, 0, 1, 0), (0, 0, 1, 1))]
    for _ in range(6):
        coords = [rng.randint(-9, 9) for _ in range(8)]
        if (coords[0], coords[1]) != (coords[2], coords[3]) and (coords[4], coords[5]) != (coords[6], coords[7]):
            l1 = Line(Point(coords[0], coords[1]), Point(coords[2], coords[3]))
            l2 = Line(Point(coords[4], coords[5]), Point(coords[6], coords[7]))
            if not l1.is_parallel(l2):
                line_pairs.append((tuple(coords[0:4]), tuple(coords[4:8])))
    for l1c, l2c in line_pairs:
        l1 = Line(Point(l1c[0], l1c[1]), Point(l1c[2], l1c[3]))
        l2 = Line(Point(l2c[0], l2c[1]), Point(l2c[2], l2c[3]))
        angle = l1.angle_between(l2)
        if angle > pi / 2:
            angle = pi - angle
        rows.append("lines %d %d %d %d %d %d %d %d %s %s" %
                    (l1c + l2c + (n20(deg(angle)), n20(deg(pi - angle)))))

    for _ in range(8):
        pt = (rng.randint(-9, 9), rng.randint(-9, 9))
        a = (rng.randint(-9, 9), rng.randint(-9, 9))
        b = (rng.randint(-9, 9), rng.randint(-9, 9))
        if a == b:
            continue
        d = Line(Point(*a), Point(*b)).distance(Point(*pt))
        rows.append("point_line %d %d %d %d %d %d %s" % (pt + a + b + (n20(d),)))

    circles = [((0, 0, 1, 0), (0, 0, 2)), ((0, 2, 1, 2), (0, 0, 2)), ((0, 5, 1, 5), (0, 0, 2))]
    for _ in range(6):
        a = (rng.randint(-9, 9), rng.randint(-9, 9))
        b = (rng.randint(-9, 9), rng.randint(-9, 9))
        c = (rng.randint(-9, 9), rng.randint(-9, 9), rng.randint(1, 9))
        if a != b:
            circles.append((a + b, c))
    for lc, cc in circles:
        line = Line(Point(lc[0], lc[1]), Point(lc[2], lc[3]))
        circle = Circle(Point(cc[0], cc[1]), cc[2])
        gap = line.distance(circle.center) - circle.radius
        rows.append("line_circle %d %d %d %d %d %d %d %s" % (lc + cc + (n20(gap),)))

    with open(out_path, "w") as f:
        f.write("# Made by tools/gen_geo_measure_cases.py; see there.\n")
        for r in rows:
            f.write(r + "\n")


if __name__ == "__main__":
    main()
