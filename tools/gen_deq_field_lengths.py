#!/usr/bin/python3
"""Reference lengths of the DiffEq field segments.

Made with Python's decimal module at 30 significant digits. For a grid of
columns x rows over the ranges [xmin, xmax] x [ymin, ymax] the cells are
dx = (xmax - xmin) / columns and dy = (ymax - ymin) / rows, h = min(dx, dy).
A unit-length field vector is drawn from its sample minus half the vector to
the sample plus half of it, the half vector being |(h, h)| / 5 long (so a
segment is 2 sqrt(2) / 5 h = 0.566 h long); in the scaled phase plane the
longest vector spans 6 / 5 h.

Run: /usr/bin/python3 tools/gen_deq_field_lengths.py > tests/data/deq_field_lengths.txt
     /usr/bin/python3 tools/gen_deq_field_lengths.py --compare tests/data/deq_field_lengths.txt

Line format: name columns rows xmin xmax ymin ymax half span
"""
import sys
from decimal import Decimal as D, getcontext

getcontext().prec = 30

CASES = [
    ("default", 12, 12, "-7.7", "7.7", "-3.8", "3.8"),
    ("one_cell", 1, 1, "-7.7", "7.7", "-3.8", "3.8"),
    ("wide", 40, 7, "-10", "10", "-5", "5"),
    ("tall", 3, 40, "0", "1", "-200", "200"),
]


def table():
    lines = []
    for name, cols, rows, x0, x1, y0, y1 in CASES:
        dx = (D(x1) - D(x0)) / cols
        dy = (D(y1) - D(y0)) / rows
        h = min(dx, dy)
        half = (h * h * 2).sqrt() / 5
        span = h * 6 / 5
        lines.append(f"{name} {cols} {rows} {x0} {x1} {y0} {y1} {half:.20E} {span:.20E}")
    return "\n".join(lines) + "\n"


def main():
    text = table()
    if len(sys.argv) == 3 and sys.argv[1] == "--compare":
        with open(sys.argv[2], encoding="ascii") as f:
            if f.read() != text:
                print("deq_field_lengths.txt is not what the script makes")
                return 1
        return 0
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
