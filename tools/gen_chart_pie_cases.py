#!/usr/bin/env python3
"""Pie shares and dragged slice values for the chart tests, in exact fractions.

For values a(0..n-1) (empty ones are absent and count as 0), T is the sum of
|a(k)| and the running share C(i) = (|a(0)| + ... + |a(i)|) / T. A slice i
dragged so that it ends at share F (F below C(i-1) wraps by one turn) must
hold the value v that gives it the share b = F - C(i-1) of the new whole
while every other value stays: |v| / (S + |v|) = b with S = T - |a(i)|, so
v = S * b / (1 - b), with the sign of a(i) (positive for an empty slice).
A wanted share of the whole pie (b = 1) has no value: the line says "none".

Output lines: values; C(0) .. C(n-1); then "point share value" triples
separated by commas.

Made with: python3 tools/gen_chart_pie_cases.py > tests/data/chart_pie_cases.txt
Checked by: python3 tools/gen_chart_pie_cases.py --compare tests/data/chart_pie_cases.txt
"""
import random
import sys
from fractions import Fraction

CASES = [
    (["5"], [(0, "0.25"), (0, "0.5")]),
    (["0", "1", "3"], [(0, "0.5"), (2, "0.5"), (1, "0.75"), (0, "1")]),
    (["-1", "1", "", "2"], [(0, "0.5"), (1, "0.1"), (3, "0.9"), (2, "0.8")]),
    (["1"] * 10, [(9, "0.95"), (0, "0.3"), (4, "0.45")]),
    (["2.5", "-7.5", "10"], [(1, "0.5"), (2, "0.99"), (1, "0.2")]),
]


def random_cases():
    rng = random.Random(20261216)
    out = []
    for n in (3, 6, 12):
        values = [str(Fraction(rng.randint(-999, 999), 10)) for _ in range(n)]
        values = [format(float(Fraction(v)), "g") for v in values]
        drags = []
        for _ in range(3):
            i = rng.randrange(n)
            drags.append((i, str(Fraction(rng.randint(1, 99), 100))))
        out.append((values, drags))
    return out


def text(x):
    x = Fraction(x)
    if x.denominator == 1:
        return str(x.numerator)
    return format(float(x), ".15g")


def line(values, drags):
    a = [Fraction(v) if v else Fraction(0) for v in values]
    total = sum(abs(x) for x in a)
    if total == 0:
        total = Fraction(1)
    shares = []
    running = Fraction(0)
    for x in a:
        running += abs(x)
        shares.append(running / total)
    fields = []
    for point, share in drags:
        before = shares[point - 1] if point > 0 else Fraction(0)
        f = Fraction(share)
        while f < before:
            f += 1
        b = f - before
        if b == 1:
            fields.append("%d %s none" % (point, text(share)))
            continue
        rest = total - abs(a[point])
        v = rest * b / (1 - b)
        if a[point] < 0:
            v = -v
        fields.append("%d %s %s" % (point, text(share), text(v)))
    return "%s; %s; %s" % (" ".join(v if v else "-" for v in values),
                           " ".join(text(c) for c in shares), ", ".join(fields))


def main():
    body = "\n".join(line(v, d) for v, d in CASES + random_cases()) + "\n"
    if len(sys.argv) == 3 and sys.argv[1] == "--compare":
        with open(sys.argv[2]) as f:
            sys.exit(0 if f.read() == body else 1)
    sys.stdout.write(body)


if __name__ == "__main__":
    main()
