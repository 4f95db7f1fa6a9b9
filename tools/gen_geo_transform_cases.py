#!/usr/bin/env python3
"""Cases for the plot library's plane transforms: elementary and composite
transforms, each with a point, a line and the unit circle carried by it.

How the expected values are made, independently of the C++ code: every
transform is a 3 x 3 numpy matrix built from its geometric definition
(rotations from cos and sin, products of translations and linear maps, the
segment maps as complex or per-axis affine maps, the mirror as
x - 2 (n.x + c) n); its inverse comes from numpy's linalg.inv. A point maps
through the matrix, a line (n, c) through the transposed inverse and is
rescaled to a unit normal, the unit circle's matrix Q to inv^T Q inv. The
length scale is the root of |det|; a transform is a similarity when its
linear part's two singular values are equal.

Lines (reals with 15 significant digits):
    OP K p1 ... pK x y X Y IX IY det scale similarity a b c A B C q00 q11 q01 q02 q12 q22
where (X, Y) is the image of (x, y), (IX, IY) its preimage, (a, b, c) a line
with a unit normal and (A, B, C) its image, and q.. the coefficients
(a, b, k, g, f, c) of the unit circle's image.

Usage: gen_geo_transform_cases.py OUTPUT. Run once with Debian's
python3-numpy (numpy 1.24); the table is committed.
"""
import cmath
import math
import random
import sys

import numpy as np


def translation(tx, ty):
    return np.array([[1, 0, tx], [0, 1, ty], [0, 0, 1]], dtype=float)


def linear(a, b, c, d):
    return np.array([[a, b, 0], [c, d, 0], [0, 0, 1]], dtype=float)


def rotation(t):
    return linear(math.cos(t), -math.sin(t), math.sin(t), math.cos(t))


def short(rng, lo, hi):
    return float("%.2f" % rng.uniform(lo, hi))


def make(op, p):
    if op == "translation":
        return translation(*p)
    if op == "rotation":
        return rotation(p[0])
    if op == "scaling":
        return linear(p[0], 0, 0, p[1])
    if op == "uniform":
        return linear(p[0], 0, 0, p[0])
    if op == "rotation_about":
        return translation(p[1], p[2]) @ rotation(p[0]) @ translation(-p[1], -p[2])
    if op == "scaling_about":
        return translation(p[1], p[2]) @ linear(p[0], 0, 0, p[0]) @ translation(-p[1], -p[2])
    if op == "reflection":
        a, b, c = p
        # x' = x - 2 (n.x + c) n, written as a matrix.
        return np.array([[1 - 2 * a * a, -2 * a * b, -2 * a * c],
                         [-2 * a * b, 1 - 2 * b * b, -2 * b * c], [0, 0, 1]])
    if op == "similarity":
        p1, p2, q1, q2 = complex(p[0], p[1]), complex(p[2], p[3]), complex(p[4], p[5]), complex(
            p[6], p[7])
        w = (q2 - q1) / (p2 - p1)  # z -> q1 + w (z - p1)
        s = q1 - w * p1
        return np.array([[w.real, -w.imag, s.real], [w.imag, w.real, s.imag], [0, 0, 1]])
    if op == "axis":
        kx = (p[6] - p[4]) / (p[2] - p[0])
        ky = (p[7] - p[5]) / (p[3] - p[1])
        return np.array([[kx, 0, p[4] - kx * p[0]], [0, ky, p[5] - ky * p[1]], [0, 0, 1]])
    raise ValueError(op)


def params(op, rng):
    if op == "translation":
        return [short(rng, -9, 9), short(rng, -9, 9)]
    if op == "rotation":
        return [short(rng, -7, 7)]
    if op == "scaling":
        return [short(rng, 0.2, 5) * rng.choice((1, -1)), short(rng, 0.2, 5) * rng.choice((1, -1))]
    if op == "uniform":
        return [short(rng, 0.2, 5) * rng.choice((1, -1))]
    if op in ("rotation_about", "scaling_about"):
        first = short(rng, -7, 7) if op == "rotation_about" else short(rng, 0.2, 4)
        return [first, short(rng, -9, 9), short(rng, -9, 9)]
    if op == "reflection":
        phi = rng.uniform(0, 2 * math.pi)
        # A unit normal written with 15 digits is a unit normal to 1e-15.
        return [float("%.14e" % math.cos(phi)), float("%.14e" % math.sin(phi)), short(rng, -5, 5)]
    if op in ("similarity", "axis"):
        while True:
            v = [short(rng, -9, 9) for _ in range(8)]
            if op == "axis" and min(abs(v[2] - v[0]), abs(v[3] - v[1]), abs(v[6] - v[4]),
                                    abs(v[7] - v[5])) < 0.5:
                continue
            if op == "similarity" and abs(complex(v[2] - v[0], v[3] - v[1])) < 0.5:
                continue
            return v
    raise ValueError(op)


def fmt(v):
    v = float(v)
    return "0" if abs(v) < 1e-300 else "%.14e" % v


def main():
    rng = random.Random(8140)
    ops = ["translation", "rotation", "scaling", "uniform", "rotation_about", "scaling_about",
           "reflection", "similarity", "axis"]
    lines = []
    for op in ops:
        for _ in range(4):
            p = params(op, rng)
            m = make(op, p)
            inv = np.linalg.inv(m)
            x = np.array([short(rng, -9, 9), short(rng, -9, 9), 1.0])
            img, pre = m @ x, inv @ x
            det = m[0, 0] * m[1, 1] - m[1, 0] * m[0, 1]
            scale = math.sqrt(abs(det)) if abs(det) > 1e-10 else 0.0
            sv = np.linalg.svd(m[:2, :2], compute_uv=False)
            similarity = 1 if abs(sv[0] - sv[1]) < 1e-9 else 0
            phi = rng.uniform(0, 2 * math.pi)
            line = np.array([float("%.14e" % math.cos(phi)), float("%.14e" % math.sin(phi)),
                             short(rng, -5, 5)])
            mapped = inv.T @ line
            mapped = mapped / math.hypot(mapped[0], mapped[1])
            circle = np.diag([1.0, 1.0, -1.0])
            q = inv.T @ circle @ inv
            words = [op, str(len(p))] + [fmt(v) for v in p]
            words += [fmt(v) for v in (x[0], x[1], img[0], img[1], pre[0], pre[1], det, scale)]
            words += [str(similarity)] + [fmt(v) for v in line] + [fmt(v) for v in mapped]
            words += [fmt(v) for v in (q[0, 0], q[1, 1], q[0, 1], q[0, 2], q[1, 2], q[2, 2])]
            lines.append(" ".join(words))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
