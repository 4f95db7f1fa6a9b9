#!/usr/bin/env python3
"""Writes the table of disks and rings that the circle tests compare against.

Made by brute force over every pixel, straight from the inequality that
defines the disk of radius r around the origin:

    (x, y) is in the disk  <=>  4 (x^2 + y^2) < 4 r^2 + 2 r

hw(r, y) is the largest x >= 0 of disk row y. The ring of width w holds the
disk's pixels with |x| > hw(r, y) - w or |y| > hw(r, x) - w, and is the whole
disk when w >= r.

Lines of the table (radii 1-40, ring widths 1 to r):

    disk R COUNT HW0 HW1 ... HWR       half-widths of rows 0..R
    ring R W COUNT ROW0 ROW1 ... ROWR  pixels x >= 0 of rows 0..R as runs
                                       "a-b" joined by ",", "-" when empty

Both shapes are symmetric in the signs of x and y, so rows 0..R and x >= 0
give the whole set. COUNT is the number of pixels of the whole shape.

Usage: gen_circle_oracle.py OUTPUT  (or --compare FILE to check it is current)
"""
import sys

MAX_RADIUS = 40


def in_disk(r, x, y):
    return 4 * (x * x + y * y) < 4 * r * r + 2 * r


def half_width(r, y):
    best = None
    for x in range(0, r + 2):
        if in_disk(r, x, y):
            best = x
    return best


def ring_pixels(r, w):
    hw = [half_width(r, y) for y in range(r + 1)]
    pixels = set()
    for y in range(-r - 1, r + 2):
        for x in range(-r - 1, r + 2):
            if not in_disk(r, x, y):
                continue
            if w >= r or abs(x) > hw[abs(y)] - w or abs(y) > hw[abs(x)] - w:
                pixels.add((x, y))
    return pixels


def runs(xs):
    out = []
    for x in sorted(xs):
        if out and out[-1][1] == x - 1:
            out[-1][1] = x
        else:
            out.append([x, x])
    return ",".join(f"{a}-{b}" for a, b in out) or "-"


def table():
    lines = [
        "# Disks and rings of radius 1-40: see tools/gen_circle_oracle.py.",
    ]
    for r in range(1, MAX_RADIUS + 1):
        widths = [half_width(r, y) for y in range(r + 1)]
        count = sum(1 for y in range(-r, r + 1) for x in range(-r, r + 1) if in_disk(r, x, y))
        lines.append(f"disk {r} {count} " + " ".join(str(h) for h in widths))
        for w in range(1, r + 1):
            pixels = ring_pixels(r, w)
            rows = [runs(x for (x, yy) in pixels if yy == y and x >= 0) for y in range(r + 1)]
            lines.append(f"ring {r} {w} {len(pixels)} " + " ".join(rows))
    return "\n".join(lines) + "\n"


def main(argv):
    text = table()
    if len(argv) == 3 and argv[1] == "--compare":
        with open(argv[2], encoding="ascii") as f:
            if f.read() != text:
                print(f"{argv[2]} is not current: run tools/gen_circle_oracle.py {argv[2]}")
                return 1
        return 0
    if len(argv) != 2:
        print(__doc__)
        return 2
    with open(argv[1], "w", encoding="ascii") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
