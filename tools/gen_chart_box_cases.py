#!/usr/bin/env python3
"""Box-plot summaries for the chart tests, from Python's statistics module.

Each case is a list of values and the quartile rule (0: medians of the two
halves, the middle value of an odd count in neither; 1: the rule of the
quartile setting). The median is statistics.median; the half medians of rule
0 are statistics.median over the halves; rule 1 picks values by position.
Fences are Q1 - 1.5 d, Q3 + 1.5 d, Q1 - 3 d, Q3 + 3 d with d = Q3 - Q1; the
whiskers are the extreme values inside the inner fences.

Output lines: rule; values; median q1 q3 lowInner highInner lowOuter
highOuter lowWhisker highWhisker lowOutliers highOutliers.

Made with: python3 tools/gen_chart_box_cases.py > tests/data/chart_box_cases.txt
Checked by: python3 tools/gen_chart_box_cases.py --compare tests/data/chart_box_cases.txt
"""
import random
import statistics
import sys
from fractions import Fraction

CASES = [
    (0, [1, 2, 3, 4]),
    (0, [1, 2, 3, 4, 5]),
    (1, [1, 2, 3, 4, 5, 6, 7, 8]),
    (0, [1, 2, 3, 100]),
    (0, [7]),
    (0, [3, 1]),
    (1, [1, 2, 3, 4, 5, 6, 7]),
    (1, [1, 2, 3, 4, 5, 6]),
    (0, [-50, 1, 2, 3, 4, 5, 6, 200]),
]


def random_cases():
    rng = random.Random(20261216)
    out = []
    for n in (9, 10, 17, 30):
        for rule in (0, 1):
            values = [Fraction(rng.randint(-999, 999), 10) for _ in range(n)]
            values.append(Fraction(rng.choice([-1, 1]) * rng.randint(500, 900)))
            out.append((rule, values))
    return out


def quartiles(v, rule):
    n = len(v)
    if n == 1:
        return v[0], v[0]
    h = n // 2
    if rule == 0:
        lower = v[:h]
        upper = v[h:] if n % 2 == 0 else v[h + 1:]
        return statistics.median(lower), statistics.median(upper)
    q, r = h // 2, n % 2
    if h % 2 == 1:
        return v[q], v[h + q + r]
    return v[q + r - 1], v[h + q + r - 1]


def text(x):
    x = Fraction(x)
    if x.denominator == 1:
        return str(x.numerator)
    return format(float(x), ".15g")


def line(rule, values):
    v = sorted(Fraction(x) for x in values)
    median = statistics.median(v)
    q1, q3 = quartiles(v, rule)
    d = q3 - q1
    li, hi = q1 - Fraction(3, 2) * d, q3 + Fraction(3, 2) * d
    lo, ho = q1 - 3 * d, q3 + 3 * d
    low = [x for x in v if x < li]
    high = [x for x in v if x > hi]
    inside = [x for x in v if li <= x <= hi]
    fields = [median, q1, q3, li, hi, lo, ho, inside[0], inside[-1]]
    return "%d; %s; %s %d %d" % (rule, " ".join(text(x) for x in values),
                                 " ".join(text(x) for x in fields), len(low), len(high))


def main():
    lines = [line(r, v) for r, v in CASES + random_cases()]
    body = "\n".join(lines) + "\n"
    if len(sys.argv) == 3 and sys.argv[1] == "--compare":
        with open(sys.argv[2]) as f:
            sys.exit(0 if f.read() == body else 1)
    sys.stdout.write(body)


if __name__ == "__main__":
    main()
