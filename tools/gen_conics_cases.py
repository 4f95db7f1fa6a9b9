#!/usr/bin/python3
"""Cases for the Conics application: random rational conics of every kind
with their classification and geometry, for conics_cases_test.cpp.

    /usr/bin/python3 tools/gen_conics_cases.py > tests/data/graphfamily/conics_cases.txt

(Debian's python3-sympy 1.11 and python3-numpy.) Each conic is made from its
geometry, not from its coefficients: a centre, half axes and a turn by a
Pythagorean angle (cos, sin rational) for the central conics, a vertex, a
focal parameter and the same turns for the parabolas, and products of lines
for the degenerate kinds. sympy expands the equation and checks the kind by
the discriminants; sympy.geometry gives the foci and eccentricity of the
axis-parallel ellipses, numpy the centre of every central conic from the
linear system of the gradient, which must agree with the centre the conic
was made with.

A line: fields separated by " ; ", each name=value:
  eq       the equation as typed (integer coefficients)
  kind     conicsForm's kind
  focus, vertex   points "x,y" separated by spaces (any order)
  center   "x,y";  radius, e   numbers
  directrix   "x:v" or "y:v" (the line x = v or y = v)
  slopes   asymptote slopes separated by spaces
Numbers are written with 15 significant digits.
"""
import random
import sys
from fractions import Fraction as Fr

import numpy as np
import sympy as sp
from sympy.geometry import Ellipse, Point

x, y = sp.symbols("x y")
TURNS = [(Fr(3, 5), Fr(4, 5)), (Fr(5, 13), Fr(12, 13)), (Fr(-4, 5), Fr(3, 5)),
         (Fr(8, 17), Fr(-15, 17)), (Fr(7, 25), Fr(24, 25))]


def num(v):
    return f"{float(v):.15g}"


def pt(px, py):
    return f"{num(px)},{num(py)}"


def rnd(lo, hi, dens=(1, 2)):
    return Fr(random.randint(lo, hi), random.choice(dens))


def text(expr):
    """Integer coefficients of expr = 0, as the handheld's typed text."""
    poly = sp.Poly(sp.expand(expr), x, y)
    den = sp.ilcm(*[sp.fraction(c)[1] for c in poly.coeffs()])
    poly = sp.Poly(sp.expand(expr * den), x, y)
    g = sp.igcd(*[int(c) for c in poly.coeffs()])
    terms = []
    for (i, j), c in sorted(poly.terms(), key=lambda t: (-sum(t[0]), -t[0][0])):
        c = int(c) // g
        mono = {(2, 0): "x^2", (1, 1): "x*y", (0, 2): "y^2", (1, 0): "x", (0, 1): "y",
                (0, 0): ""}[(i, j)]
        if mono == "":
            body = str(abs(c))
        elif abs(c) == 1:
            body = mono
        else:
            body = f"{abs(c)}{mono}" if mono != "x*y" else f"{abs(c)}*x*y"
        terms.append(("-" if c < 0 else "+") + body)
    s = "".join(terms)
    return (s[1:] if s.startswith("+") else s) + "=0"


def coeffs(expr):
    p = sp.Poly(sp.expand(expr), x, y)
    g = lambda i, j: p.coeff_monomial(x**i * y**j)
    return [g(2, 0), g(1, 1), g(0, 2), g(1, 0), g(0, 1), g(0, 0)]


def centre_numpy(expr):
    a, b, c, d, e, _ = [float(v) for v in coeffs(expr)]
    return np.linalg.solve(np.array([[2 * a, b], [b, 2 * c]]), np.array([-d, -e]))


def turned(cs, u, v):
    c, s = cs
    return (c * u - s * v, s * u + c * v)


def central(kind):
    h, k = rnd(-4, 4), rnd(-4, 4)
    a, b = rnd(1, 6), rnd(1, 6)
    while a == b:
        b = rnd(1, 6)
    cs = random.choice(TURNS) if kind in (10, 13) else (Fr(1), Fr(0))
    c, s = cs
    u = c * (x - h) + s * (y - k)
    v = -s * (x - h) + c * (y - k)
    fields = {}
    if kind in (9, 10):
        expr = u**2 / a**2 + v**2 / b**2 - 1
        major, minor = (a, b) if a > b else (b, a)
        f = sp.sqrt(major**2 - minor**2)
        along = (1, 0) if a > b else (0, 1)
        foci = [turned(cs, along[0] * f, along[1] * f), turned(cs, -along[0] * f, -along[1] * f)]
        verts = [turned(cs, a, 0), turned(cs, 0, b), turned(cs, -a, 0), turned(cs, 0, -b)]
        ecc = f / major
        if kind == 9:
            el = Ellipse(Point(h, k), hradius=a, vradius=b)
            assert sp.simplify(el.eccentricity - ecc) == 0
            assert {tuple(p) for p in el.foci} == {(h + fx, k + fy) for fx, fy in foci}
        slopes = None
    else:
        expr = u**2 / a**2 - v**2 / b**2 - 1
        f = sp.sqrt(a**2 + b**2)
        foci = [turned(cs, f, 0), turned(cs, -f, 0)]
        verts = [turned(cs, a, 0), turned(cs, -a, 0)]
        ecc = f / a
        slopes = []
        for sign in (1, -1):
            dx, dy = turned(cs, a, sign * b)
            slopes.append(None if dx == 0 else Fr(dy) / Fr(dx))
        if kind == 11 and random.random() < 0.5:
            # Opening up and down instead: x and y exchanged.
            expr = expr.subs({x: y, y: x}, simultaneous=True)
            kind = 12
            h, k = k, h
            foci = [(fy, fx) for fx, fy in foci]
            verts = [(vy, vx) for vx, vy in verts]
            slopes = [1 / sl for sl in slopes]
    scale = random.choice([1, 2, -1, -3])
    expr = sp.expand(expr * scale)
    fields["kind"] = str(kind)
    fields["focus"] = " ".join(pt(h + fx, k + fy) for fx, fy in foci)
    fields["vertex"] = " ".join(pt(h + vx, k + vy) for vx, vy in verts)
    fields["center"] = pt(h, k)
    cn = centre_numpy(expr)
    assert abs(cn[0] - float(h)) < 1e-9 and abs(cn[1] - float(k)) < 1e-9
    fields["e"] = num(ecc)
    if slopes is not None and None not in slopes:
        fields["slopes"] = " ".join(num(sl) for sl in slopes)
    return expr, fields


def circle():
    h, k, r = rnd(-4, 4), rnd(-4, 4), rnd(1, 6)
    expr = sp.expand(((x - h)**2 + (y - k)**2 - r**2) * random.choice([1, 2, -1]))
    cn = centre_numpy(expr)
    assert abs(cn[0] - float(h)) < 1e-9
    return expr, {"kind": "7", "center": pt(h, k), "radius": num(r)}


def parabola(kind):
    h, k = rnd(-4, 4), rnd(-4, 4)
    p = rnd(1, 5, (1, 2, 4)) * random.choice([1, -1])
    cs = random.choice(TURNS) if kind == 6 else (Fr(1), Fr(0))
    c, s = cs
    u = c * (x - h) + s * (y - k)
    v = -s * (x - h) + c * (y - k)
    # v^2 = 4 p u: the axis along u, the focus p ahead of the vertex.
    expr = v**2 - 4 * p * u
    fx, fy = turned(cs, p, 0)
    fields = {"vertex": pt(h, k), "focus": pt(h + fx, k + fy), "e": "1"}
    if kind == 6:
        fields["kind"] = "6"
    elif random.random() < 0.5:
        fields["kind"] = "3"
        fields["directrix"] = f"x:{num(h - p)}"
    else:
        expr = expr.subs({x: y, y: x}, simultaneous=True)
        fields["kind"] = "5"
        fields["vertex"] = pt(k, h)
        fields["focus"] = pt(k + fy, h + fx)
        fields["directrix"] = f"y:{num(h - p)}"
    return sp.expand(expr * random.choice([1, 2, -1])), fields


def degenerate(kind):
    a1, b1, c1 = rnd(-3, 3, (1,)), rnd(1, 3, (1,)), rnd(-3, 3, (1,))
    if kind == 17:
        a2, c2 = rnd(-3, 3, (1,)), rnd(-3, 3, (1,))
        while a2 == a1:
            a2 = rnd(-3, 3, (1,))
        expr = (b1 * y - a1 * x - c1) * (b1 * y - a2 * x - c2)
    elif kind == 14:
        expr = b1 * y - a1 * x - c1
        if a1 == 0:
            expr += x
    elif kind == 15:
        expr = x - c1
    else:  # a point, or nothing
        expr = (x - a1)**2 + (y - c1)**2 + random.choice([0, 1, 3])
    return sp.expand(expr), {"kind": str(kind)}


def main():
    random.seed(177)
    makers = ([lambda: central(9)] * 12 + [lambda: central(10)] * 10 + [lambda: central(11)] * 14
              + [lambda: central(13)] * 10 + [circle] * 10 + [lambda: parabola(5)] * 14
              + [lambda: parabola(6)] * 8 + [lambda: degenerate(17)] * 8
              + [lambda: degenerate(14)] * 5 + [lambda: degenerate(15)] * 3
              + [lambda: degenerate(0)] * 6)
    print("# Made by tools/gen_conics_cases.py; do not edit.")
    for make in makers:
        expr, fields = make()
        a, b, c, d, e, f = coeffs(expr)
        disc = b * b - 4 * a * c
        kind = int(fields["kind"])
        if kind in (9, 10, 7):
            assert disc < 0
        if kind in (11, 12, 13):
            assert disc > 0
        if kind in (3, 5, 6):
            assert disc == 0
        line = [f"eq={text(expr)}"] + [f"{name}={value}" for name, value in fields.items()]
        print(" ; ".join(line))
    return 0


if __name__ == "__main__":
    sys.exit(main())
