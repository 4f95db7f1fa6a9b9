#!/usr/bin/env python3
"""Random conjunctions of linear relations in x, with the set of x each one
describes, for the tests of the conjunction of conditions.

How the expected answers are made, independently of the C++ code: sympy
(python3-sympy; needed only to rerun this script; this table was made with
sympy 1.14) solves every relation over the reals with solveset, which gives an
Interval, a FiniteSet or a union of intervals, and intersects the sets of the
two conditions (an or is the union of its two relations' sets). Membership is
then asked of sympy at every bound that occurs, at the midpoints between
neighbouring bounds and one unit beyond the outermost ones, so that each end
of the result is checked on both sides and exactly on it.

Each relation is  a*x + b REL a*c + b  (sometimes with its sides exchanged),
a a non-zero rational (negative in about half the cases, which mirrors the
relation), b a rational, c a multiple of 1/2 between -3 and 3 (so that bounds
coincide often and ties between strict and non-strict ends get tested). REL is
<, >, <=, >=, = or not equal. The first condition is one relation, an and of
two or an or of two; the second is one relation.

They are written in the tests' prefix notation (tests/support/tree_text.h).

Lines:
    FIRST ; SECOND ; POINT:IN POINT:IN ...
    POINT a rational n/d, IN 1 when x = POINT satisfies both conditions.

Rerun (the output is deterministic):
    python3 tools/gen_condition_cases.py > tests/data/condition_cases.txt
"""

import random
from fractions import Fraction

import sympy
from sympy import Rational, S, Symbol, solveset

COUNT = 200
X = Symbol("x", real=True)
KINDS = ["lt", "gt", "le", "ge", "eq", "ne"]
KIND_WEIGHTS = [3, 3, 3, 3, 1, 1]
MIRROR = {"lt": "gt", "gt": "lt", "le": "ge", "ge": "le", "eq": "eq", "ne": "ne"}


def rational_text(r):
    if r.denominator == 1:
        return str(r.numerator)
    return "rat(%d,%d)" % (r.numerator, r.denominator)


def random_rational(rng, nonzero=False):
    while True:
        r = Fraction(rng.randint(-9, 9), rng.choice([1, 1, 2, 3, 4]))
        if r != 0 or not nonzero:
            return r


def linear_text(a, b):
    term = "x" if a == 1 else "times(%s,x)" % rational_text(a)
    return term if b == 0 else "plus(%s,%s)" % (term, rational_text(b))


def sympy_relation(kind, lhs, rhs):
    return {
        "lt": sympy.Lt, "gt": sympy.Gt, "le": sympy.Le, "ge": sympy.Ge,
        "eq": sympy.Eq, "ne": sympy.Ne,
    }[kind](lhs, rhs)


def random_relation(rng):
    """(text, solution set, bound c)."""
    kind = rng.choices(KINDS, KIND_WEIGHTS)[0]
    a = random_rational(rng, nonzero=True)
    b = random_rational(rng)
    c = Fraction(rng.randint(-6, 6), 2)
    lhs_text, rhs_text = linear_text(a, b), rational_text(a * c + b)
    lhs = Rational(a.numerator, a.denominator) * X + Rational(b.numerator, b.denominator)
    rhs = Rational((a * c + b).numerator, (a * c + b).denominator)
    solution = solveset(sympy_relation(kind, lhs, rhs), X, S.Reals)
    if rng.random() < 0.2:
        kind, lhs_text, rhs_text = MIRROR[kind], rhs_text, lhs_text
    return "%s(%s,%s)" % (kind, lhs_text, rhs_text), solution, c


def random_condition(rng):
    shape = rng.choices(["one", "and", "or"], [55, 30, 15])[0]
    t1, s1, c1 = random_relation(rng)
    if shape == "one":
        return t1, s1, [c1]
    t2, s2, c2 = random_relation(rng)
    if shape == "and":
        return "and(%s,%s)" % (t1, t2), s1.intersect(s2), [c1, c2]
    return "or(%s,%s)" % (t1, t2), s1.union(s2), [c1, c2]


def test_points(bounds):
    ends = sorted(set(bounds))
    points = set(ends)
    points.update((p + q) / 2 for p, q in zip(ends, ends[1:]))
    points.update([ends[0] - 1, ends[-1] + 1])
    return sorted(points)


def main():
    rng = random.Random(56)
    for _ in range(COUNT):
        first, s1, b1 = random_condition(rng)
        second, s2, b2 = random_relation(rng)
        both = s1.intersect(s2)
        marks = []
        for p in test_points(b1 + [b2]):
            inside = both.contains(Rational(p.numerator, p.denominator))
            assert inside in (sympy.true, sympy.false), (first, second, p)
            marks.append("%d/%d:%d" % (p.numerator, p.denominator, 1 if inside == sympy.true else 0))
        print("%s ; %s ; %s" % (first, second, " ".join(marks)))


if __name__ == "__main__":
    main()
