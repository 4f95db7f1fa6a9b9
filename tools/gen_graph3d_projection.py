#!/usr/bin/python3
"""The projection oracle of the 3D graph: the saddle z = x^2 - y^2 on the
default view window (x, y, z from -3 to 3, a 25 x 25 grid, zoom divisor 32)
projected for the view angles (theta, phi) = (20, 70), (0, 90), (-90, 0) and
(135, 30) on the 160 x 240 screen.

How the expected values are made, independently of the C++ code:
- The mesh: x = -3 + 0.25 i, y = -3 + 0.25 j; z = x^2 - y^2 exactly (Python
  fractions). A point is drawn when -3 <= z <= 3; each axis is scaled so
  that -3..3 spans -2048..2048, the integer coordinate truncated toward zero.
- The float projection (numpy, float64 trigonometry, no fixed point):
  px = (cos t * y - sin t * x) / 32, py = (sin p * z - cos p cos t * x -
  cos p sin t * y) / 32 in those coordinates; screen x = 78 + px, screen
  y = 88 - py. The C++ integer screen point must lie within 1 pixel of it.
- The reference drawing: the integer screen points as the handheld computes
  them (Q15 coefficients, integer division truncating toward zero), a pixel
  for every drawn point, a line to the previous point of its row and of its
  column when that one is drawn (none when either end lies more than 20
  pixels outside the clipping rectangle), each line stepped along its longer
  axis one pixel a step; pixels only inside x 1..155, y 0..176. It is written
  as a 156 x 177 PBM per angle pair.

Output: tests/data/graphfamily/saddle_projection.txt (theta, phi, i, j,
drawn, float screen x, float screen y) and
tests/data/graphfamily/saddle_proj_<theta>_<phi>.pbm.

Rerun (deterministic; needs python3-numpy):
    /usr/bin/python3 tools/gen_graph3d_projection.py tests/data/graphfamily
"""
import os
import sys
from fractions import Fraction

import numpy as np

ANGLES = [(20, 70), (0, 90), (-90, 0), (135, 30)]
W, H = 156, 177
CLIP = (1, 0, 155, 176)
OX, OY = 78, 88
ZOOM = 32
Q = 32768
UNIT = Fraction(6, 4096)


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def to_int(v):
    q = v / UNIT
    n = q.numerator // q.denominator if q >= 0 else -((-q.numerator) // q.denominator)
    return int(n)


def mesh():
    points = []
    for i in range(25):
        for j in range(25):
            x = Fraction(-3) + Fraction(i, 4)
            y = Fraction(-3) + Fraction(j, 4)
            z = x * x - y * y
            drawn = -3 <= z <= 3
            points.append((i, j, x, y, z, drawn, to_int(x), to_int(y), to_int(z)))
    return points


def q15(v):
    return int(v * Q)  # truncated toward zero


def integer_screen(p, theta, phi):
    r = np.pi / 180
    S, C = q15(np.sin(phi * r)), q15(np.cos(phi * r))
    s, c = q15(np.sin(theta * r)), q15(np.cos(theta * r))
    Cc, Cs = trunc_div(C * c, Q), trunc_div(C * s, Q)
    _, _, _, _, _, _, ix, iy, iz = p
    px = trunc_div(c * iy - s * ix, ZOOM * Q)
    py = trunc_div(S * iz - Cc * ix - Cs * iy, ZOOM * Q)
    return OX + px, OY - py


def float_screen(p, theta, phi):
    r = np.pi / 180
    _, _, _, _, _, _, ix, iy, iz = p
    t, f = theta * r, phi * r
    px = (np.cos(t) * iy - np.sin(t) * ix) / (ZOOM)
    py = (np.sin(f) * iz - np.cos(f) * np.cos(t) * ix - np.cos(f) * np.sin(t) * iy) / ZOOM
    return OX + px / 1.0, OY - py / 1.0


def setpix(img, x, y):
    if CLIP[0] <= x <= CLIP[2] and CLIP[1] <= y <= CLIP[3]:
        img[y, x] = 1


def line(img, a, b):
    far = lambda x, y: (x < CLIP[0] - 20 or x > CLIP[2] + 20 or y < CLIP[1] - 20 or
                        y > CLIP[3] + 20)
    if far(*a) or far(*b):
        return
    (x0, y0), (x1, y1) = a, b
    dx, dy = abs(x1 - x0), abs(y1 - y0)
    sx, sy = (1 if x1 >= x0 else -1), (1 if y1 >= y0 else -1)
    x, y = x0, y0
    if dx >= dy:
        err = dx // 2
        for _ in range(dx + 1):
            setpix(img, x, y)
            x += sx
            err -= dy
            if err < 0:
                y += sy
                err += dx
    else:
        err = dy // 2
        for _ in range(dy + 1):
            setpix(img, x, y)
            y += sy
            err -= dx
            if err < 0:
                x += sx
                err += dy


def write_pbm(path, img):
    rows = []
    for y in range(H):
        bits = np.packbits(img[y].astype(np.uint8))
        rows.append(bytes(bits))
    with open(path, "wb") as f:
        f.write(b"P4\n%d %d\n" % (W, H))
        f.write(b"".join(rows))


def main(out_dir):
    points = mesh()
    table = ["# theta phi i j drawn float_x float_y (tools/gen_graph3d_projection.py)"]
    for theta, phi in ANGLES:
        img = np.zeros((H, W), dtype=np.uint8)
        scr = {}
        for p in points:
            i, j = p[0], p[1]
            scr[(i, j)] = integer_screen(p, theta, phi)
            fx, fy = float_screen(p, theta, phi)
            table.append("%d %d %d %d %d %.4f %.4f" % (theta, phi, i, j, 1 if p[5] else 0, fx, fy))
        drawn = {(p[0], p[1]): p[5] for p in points}
        for i in range(25):
            for j in range(25):
                if not drawn[(i, j)]:
                    continue
                setpix(img, *scr[(i, j)])
                if j > 0 and drawn[(i, j - 1)]:
                    line(img, scr[(i, j - 1)], scr[(i, j)])
                if i > 0 and drawn[(i - 1, j)]:
                    line(img, scr[(i - 1, j)], scr[(i, j)])
        write_pbm(os.path.join(out_dir, "saddle_proj_%d_%d.pbm" % (theta, phi)), img)
    with open(os.path.join(out_dir, "saddle_projection.txt"), "w") as f:
        f.write("\n".join(table) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "tests/data/graphfamily")
