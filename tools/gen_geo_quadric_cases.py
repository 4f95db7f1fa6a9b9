#!/usr/bin/env python3
"""Cases for the plot library's linear-quadric solver: quadratic roots, line
and conic intersections, and circles tangent to three lines, circles or both.

How the expected values are made, independently of the C++ code:
- Quadratics a*t^2 + b*t + c with short decimal coefficients: the number of
  real roots from the exact discriminant (fractions), the roots from numpy's
  roots (numpy 1.24), written larger first for a > 0 and smaller first for
  a < 0, which is the order (-b + root D)/2a, (-b - root D)/2a.
- Lines against conics (integer coefficients): sympy's solve of the two
  equations, real solutions only, evaluated to 20 digits.
- Circles tangent to the three sides of a triangle: the closed forms of the
  incircle, centre (a*A + b*B + c*C)/(a + b + c) and radius area/s, and of
  the excircles, e.g. opposite A: (-a*A + b*B + c*C)/(-a + b + c) and
  area/(s - a). Sides are lines with unit normals pointing into the
  triangle, so the incircle has side +1 on all three and an excircle -1 on
  the side it touches from outside.
- Apollonius problems (three circles; two circles and a line; a circle and
  two lines): sympy's solve of the tangency conditions
  (x - xi)^2 + (y - yi)^2 = (r + si*ri)^2 and n.(x, y) + c = side*r, with
  every real solution written whatever the sign of its radius.

Lines (reals with 20 significant digits):
    roots a b c COUNT [t1 [t2]]
    line_conic A B C  a b k g f c  COUNT [x1 y1 [x2 y2]]
    three_lines n1x n1y c1 s1  n2x n2y c2 s2  n3x n3y c3 s3  X Y R
    ccc x1 y1 r1 s1  x2 y2 r2 s2  x3 y3 r3 s3  COUNT [X Y R]...
    ccl x1 y1 r1 s1  x2 y2 r2 s2  nx ny c side  COUNT [X Y R]...
    cll x y r s  n1x n1y c1 side1  n2x n2y c2 side2  COUNT [X Y R]...

Usage: gen_geo_quadric_cases.py OUTPUT. Run once with Debian's python3-sympy
(sympy 1.11) and python3-numpy; the table is committed.
"""
import random
import sys
from fractions import Fraction

import numpy as np
from sympy import Point, Rational, Triangle, nsimplify, simplify, solve, sqrt, symbols

x, y, r = symbols("x y r", real=True)


def n20(v):
    v = simplify(v)
    if v == 0:
        return "0"
    return "%s" % v.evalf(20)


def f15(v):
    return "0" if v == 0 else "%.15g" % v


def dec(rng, lo, hi, places=1):
    scale = 10 ** places
    return Fraction(rng.randint(lo * scale, hi * scale), scale)


def text(fr):
    return str(fr.numerator) if fr.denominator == 1 else "%.6f" % float(fr)


def roots_cases(rng, lines):
    cases = [(Fraction(1), Fraction(-2), Fraction(1)), (Fraction(1), Fraction(0), Fraction(1)),
             (Fraction(0), Fraction(2), Fraction(-3)), (Fraction(-2), Fraction(3), Fraction(5))]
    while len(cases) < 24:
        a, b, c = dec(rng, -5, 5), dec(rng, -5, 5), dec(rng, -5, 5)
        if a == 0:
            continue
        cases.append((a, b, c))
    for a, b, c in cases:
        words = ["roots", text(a), text(b), text(c)]
        if a == 0:
            words += ["1", f15(float(-c / b))]
        else:
            d = b * b - 4 * a * c
            if d < 0:
                words += ["0"]
            elif d == 0:
                words += ["1", f15(float(-b / (2 * a)))]
            else:
                ts = sorted(np.real(np.roots([float(a), float(b), float(c)])), reverse=a > 0)
                words += ["2"] + [f15(t) for t in ts]
        lines.append(" ".join(words))


def line_conic_cases(rng, lines):
    made = 0
    while made < 24:
        la, lb, lc = rng.randint(-4, 4), rng.randint(-4, 4), rng.randint(-6, 6)
        if la == 0 and lb == 0:
            continue
        co = [rng.randint(-3, 3) for _ in range(6)]
        if made < 4:
            co = [1, 1, 0, 0, 0, -rng.randint(1, 9)]  # circles about the origin
        a, b, k, g, f, c = co
        conic = a * x * x + b * y * y + 2 * k * x * y + 2 * g * x + 2 * f * y + c
        if simplify(conic) == 0:
            continue
        sols = solve([la * x + lb * y + lc, conic], [x, y], dict=True)
        pts = []
        for s in sols:
            if x not in s or y not in s:
                break  # the whole line lies on the curve
            px, py = complex(s[x].evalf(30)), complex(s[y].evalf(30))
            if abs(px.imag) > 1e-20 or abs(py.imag) > 1e-20:
                continue
            pts.append((s[x], s[y]))
        else:
            words = ["line_conic", str(la), str(lb), str(lc)] + [str(v) for v in co]
            words += [str(len(pts))]
            for px, py in pts:
                words += [n20(px), n20(py)]
            lines.append(" ".join(words))
            made += 1


def inward_side(p, q, inside):
    """The line through p and q with a unit normal pointing at `inside`."""
    nx, ny = -(q.y - p.y), q.x - p.x
    length = sqrt(nx * nx + ny * ny)
    nx, ny = nx / length, ny / length
    c = -(nx * p.x + ny * p.y)
    if simplify(nx * inside.x + ny * inside.y + c) < 0:
        nx, ny, c = -nx, -ny, -c
    return nx, ny, c


def three_lines_cases(rng, lines):
    triangles = [((0, 0), (4, 0), (0, 3))]
    while len(triangles) < 6:
        t = tuple((rng.randint(-5, 5), rng.randint(-5, 5)) for _ in range(3))
        shape = Triangle(*[Point(*p) for p in t])
        if isinstance(shape, Triangle) and shape.area != 0:
            triangles.append(t)
    for t in triangles:
        A, B, C = [Point(*p) for p in t]
        sides = [inward_side(B, C, A), inward_side(C, A, B), inward_side(A, B, C)]
        la, lb, lc = B.distance(C), C.distance(A), A.distance(B)
        area = abs(Triangle(A, B, C).area)
        s = (la + lb + lc) / 2
        circles = [((1, 1, 1), (la * A + lb * B + lc * C) / (la + lb + lc), area / s),
                   ((-1, 1, 1), (-la * A + lb * B + lc * C) / (-la + lb + lc), area / (s - la)),
                   ((1, -1, 1), (la * A - lb * B + lc * C) / (la - lb + lc), area / (s - lb)),
                   ((1, 1, -1), (la * A + lb * B - lc * C) / (la + lb - lc), area / (s - lc))]
        for signs, centre, radius in circles:
            words = ["three_lines"]
            for (nx, ny, c), sg in zip(sides, signs):
                words += [n20(nx), n20(ny), n20(c), str(sg)]
            words += [n20(centre.x), n20(centre.y), n20(radius)]
            lines.append(" ".join(words))


def circle_condition(cx, cy, rad, sign):
    return (x - cx) ** 2 + (y - cy) ** 2 - (r + sign * rad) ** 2


def real_solutions(equations):
    out = []
    for s in solve(equations, [x, y, r], dict=True):
        if len(s) < 3:
            continue
        vals = [complex(s[v].evalf(30)) for v in (x, y, r)]
        if any(abs(v.imag) > 1e-20 for v in vals):
            continue
        out.append([s[x], s[y], s[r]])
    return out


def apollonius_cases(rng, lines):
    def circle():
        return (rng.randint(-6, 6), rng.randint(-6, 6), rng.randint(1, 3), rng.choice((1, -1)))

    def line():
        p = Point(rng.randint(-6, 6), rng.randint(-6, 6))
        q = Point(rng.randint(-6, 6), rng.randint(-6, 6))
        while q == p:
            q = Point(rng.randint(-6, 6), rng.randint(-6, 6))
        nx, ny, c = inward_side(p, q, Point(p.x + q.y - p.y, p.y - (q.x - p.x)))
        return (nx, ny, c, rng.choice((1, -1)))

    def write(kind, inputs, equations):
        sols = real_solutions(equations)
        words = [kind] + [n20(nsimplify(v)) for item in inputs for v in item]
        words += [str(len(sols))]
        for s in sols:
            words += [n20(v) for v in s]
        lines.append(" ".join(words))

    # Collinear centres among the three-circle cases.
    fixed = [((0, 0, 1, 1), (4, 0, 2, -1), (8, 0, 1, 1))]
    for c1, c2, c3 in fixed:
        write("ccc", [c1, c2, c3], [circle_condition(*c) for c in (c1, c2, c3)])
    made = 0
    while made < 11:
        c1, c2, c3 = circle(), circle(), circle()
        if len({c[:2] for c in (c1, c2, c3)}) < 3:
            continue
        write("ccc", [c1, c2, c3], [circle_condition(*c) for c in (c1, c2, c3)])
        made += 1
    made = 0
    while made < 12:
        c1, c2, l = circle(), circle(), line()
        if c1[:2] == c2[:2]:
            continue
        nx, ny, c, side = l
        write("ccl", [c1, c2, l],
              [circle_condition(*c1), circle_condition(*c2), nx * x + ny * y + c - side * r])
        made += 1
    made = 0
    while made < 12:
        c0, l1, l2 = circle(), line(), line()
        if simplify(l1[0] * l2[1] - l1[1] * l2[0]) == 0:
            continue
        write("cll", [c0, l1, l2],
              [circle_condition(*c0), l1[0] * x + l1[1] * y + l1[2] - l1[3] * r,
               l2[0] * x + l2[1] * y + l2[2] - l2[3] * r])
        made += 1


def main():
    rng = random.Random(8160)
    lines = []
    roots_cases(rng, lines)
    line_conic_cases(rng, lines)
    three_lines_cases(rng, lines)
    apollonius_cases(rng, lines)
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
