#!/usr/bin/env python3
"""Cases for the plot library's circle intersections and line constructions.

How the expected values are made, independently of the C++ code: sympy's
exact geometry (Circle.intersection, Line.intersection, Line.projection,
Point.reflect) on integer data, evaluated to 20 digits. Which of two
intersection points a side word k picks is read from the geometry, not from
the code: k = +1 is the point left of the way from the first centre to the
second (for a line: ahead along its direction (-b, a)). Circles that miss
give status -1 and no point.

Lines (reals with 20 significant digits):
    circles x1 y1 r1 x2 y2 r2 STATUS [Xk+ Yk+ Xk- Yk-]
    circle_line x y r a b c STATUS [Xk+ Yk+ Xk- Yk-]      (a, b) a unit normal
    lines a1 b1 c1 a2 b2 c2 X Y                           meeting lines
    foot px py a b c X Y                                  and the mirror image:
    reflect px py a b c X Y

Usage: gen_geo_circle_cases.py OUTPUT. Run once with Debian's python3-sympy
(sympy 1.11); the table is committed.
"""
import random
import sys

from sympy import Circle, Line, Point, sqrt


def n20(v):
    v = v.evalf(25)
    return "0" if v == 0 else "%s" % v.evalf(20)


def unit_line(p, q):
    """The line through p and q as (a, b, c) with a unit normal."""
    a, b = -(q.y - p.y), q.x - p.x
    length = sqrt(a * a + b * b)
    a, b = a / length, b / length
    return a, b, -(a * p.x + b * p.y)


def side_pair(points, left):
    """The points ordered as k = +1, k = -1 by the sign of `left`."""
    if len(points) == 1:
        return [points[0], points[0]]
    first, second = points
    return [first, second] if left(first) > 0 else [second, first]


def main():
    rng = random.Random(8163)
    out = []
    # Two circles: random crossings and misses, then exact touching pairs.
    pairs = []
    while len(pairs) < 14:
        c1 = Point(rng.randint(-6, 6), rng.randint(-6, 6))
        c2 = Point(rng.randint(-6, 6), rng.randint(-6, 6))
        if c1 == c2:
            continue
        pairs.append((c1, rng.randint(1, 6), c2, rng.randint(1, 6)))
    pairs += [(Point(0, 0), 2, Point(3, 4), 3), (Point(1, 1), 2, Point(4, 5), 7),
              (Point(-2, 3), 10, Point(1, -1), 5), (Point(0, 0), 5, Point(8, 0), 5)]
    for c1, r1, c2, r2 in pairs:
        points = Circle(c1, r1).intersection(Circle(c2, r2))
        words = ["circles", str(c1.x), str(c1.y), str(r1), str(c2.x), str(c2.y), str(r2)]
        if not points:
            out.append(" ".join(words + ["-1"]))
            continue
        d = c2 - c1
        chosen = side_pair(points, lambda p: d.x * (p.y - c1.y) - d.y * (p.x - c1.x))
        words.append("0")
        for p in chosen:
            words += [n20(p.x), n20(p.y)]
        out.append(" ".join(words))
    # A circle and a line through two integer points.
    made = 0
    while made < 12:
        c = Point(rng.randint(-5, 5), rng.randint(-5, 5))
        r = rng.randint(1, 5)
        p, q = Point(rng.randint(-6, 6), rng.randint(-6, 6)), Point(rng.randint(-6, 6),
                                                                     rng.randint(-6, 6))
        if p == q:
            continue
        a, b, k = unit_line(p, q)
        points = Circle(c, r).intersection(Line(p, q))
        words = ["circle_line", str(c.x), str(c.y), str(r), n20(a), n20(b), n20(k)]
        made += 1
        if not points:
            out.append(" ".join(words + ["-1"]))
            continue
        chosen = side_pair(points, lambda s: -b * (s.x - c.x) + a * (s.y - c.y))
        words.append("0")
        for s in chosen:
            words += [n20(s.x), n20(s.y)]
        out.append(" ".join(words))
    # Meeting lines, feet and mirror images.
    made = 0
    while made < 8:
        pts = [Point(rng.randint(-6, 6), rng.randint(-6, 6)) for _ in range(5)]
        if pts[0] == pts[1] or pts[2] == pts[3]:
            continue
        l1, l2 = Line(pts[0], pts[1]), Line(pts[2], pts[3])
        if l1.is_parallel(l2):
            continue
        a1, b1, k1 = unit_line(pts[0], pts[1])
        a2, b2, k2 = unit_line(pts[2], pts[3])
        meet = l1.intersection(l2)[0]
        out.append(" ".join(["lines"] + [n20(v) for v in (a1, b1, k1, a2, b2, k2, meet.x, meet.y)]))
        foot = l1.projection(pts[4])
        image = pts[4].reflect(l1)
        for name, point in (("foot", foot), ("reflect", image)):
            out.append(" ".join([name, str(pts[4].x), str(pts[4].y)] +
                                [n20(v) for v in (a1, b1, k1, point.x, point.y)]))
        made += 1
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
