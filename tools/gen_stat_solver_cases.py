#!/usr/bin/env python3
"""Linear systems for the statistics engine's normal-equation solver, with
their exact solutions.

Random systems of order 2 to 5 whose entries are small integers or decimals
with one or two places are solved exactly with Python's fractions; each
solution element is written rounded once to 15 significant digits (half
away from zero), which is what an exact solve gives when it converts its
fractions to decimals at the end. Singular draws are skipped, and so are
draws on which the solver would leave exact arithmetic: the solver's own
sequence of operations (Cramer's rule for order 2, Crout with partial
pivoting otherwise) is replayed here and a draw is dropped when a numerator
or denominator (before reduction) reaches 10^14.

Line format: n | A row by row | b | x
Rerun (deterministic):
    python3 tools/gen_stat_solver_cases.py > tests/data/stat_solver_cases.txt
"""
import random
from decimal import Decimal, ROUND_HALF_UP, localcontext
from fractions import Fraction


def entry(rng, kind):
    if kind == 0:
        return Fraction(rng.randint(-9, 9))
    if kind == 1:
        return Fraction(rng.randint(-99, 99), 10)
    return Fraction(rng.randint(-999, 999), 100)


def text(q):
    """A fraction rounded once to 15 significant digits."""
    if q == 0:
        return "0"
    with localcontext() as ctx:
        ctx.prec = 60
        d = Decimal(q.numerator) / Decimal(q.denominator)
        exp = d.adjusted()
        quantum = Decimal(1).scaleb(exp - 14)
        r = d.quantize(quantum, rounding=ROUND_HALF_UP)
        if r.adjusted() != exp:  # rounded up into the next decade
            r = d.quantize(quantum * 10, rounding=ROUND_HALF_UP)
        return format(r.normalize(), "E") if abs(exp) > 9 else format(r.normalize(), "f")


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for i in range(n):
        p = next((r for r in range(i, n) if m[r][i] != 0), None)
        if p is None:
            return None
        m[i], m[p] = m[p], m[i]
        for r in range(n):
            if r != i and m[r][i] != 0:
                f = m[r][i] / m[i][i]
                m[r] = [x - f * y for x, y in zip(m[r], m[i])]
    return [m[i][n] / m[i][i] for i in range(n)]


LIMIT = 10 ** 14


class Inexact(Exception):
    pass


def check(*parts):
    if any(abs(p) >= LIMIT for p in parts):
        raise Inexact


def add(a, b, sign=1):
    check(a.numerator * b.denominator, b.numerator * a.denominator, a.denominator * b.denominator)
    return a + sign * b


def mul(a, b):
    check(a.numerator * b.numerator, a.denominator * b.denominator)
    return a * b


def div(a, b):
    check(a.numerator * b.denominator, a.denominator * b.numerator)
    return a / b


def replay(a, b):
    """The solver's operations on exact fractions; raises Inexact when a
    part reaches the limit."""
    n = len(b)
    a = [row[:] for row in a]
    b = b[:]
    if n == 2:
        det = add(mul(a[0][0], a[1][1]), mul(a[0][1], a[1][0]), -1)
        x0 = add(mul(div(a[1][1], det), b[0]), mul(div(a[0][1], det), b[1]), -1)
        x1 = -add(mul(div(a[1][0], det), b[0]), mul(div(a[0][0], det), b[1]), -1)
        return [x0, x1]

    def pivot(k):
        p = max(range(k, n), key=lambda i: (abs(a[i][k]), -i))
        a[k], a[p] = a[p], a[k]
        b[k], b[p] = b[p], b[k]

    def sub_terms(r, terms):
        for t in terms:
            if t != 0:
                r = add(r, t, -1)
        return r

    pivot(0)
    for i in range(1, n):
        a[0][i] = div(a[0][i], a[0][0])
    for d in range(1, n - 1):
        for j in range(d, n):
            a[j][d] = sub_terms(a[j][d], [mul(a[j][k], a[k][d]) for k in range(d)])
        pivot(d)
        for j in range(d + 1, n):
            if a[d][d] == 0:
                a[d][j] = Fraction(0)
            else:
                r = sub_terms(a[d][j], [mul(a[d][k], a[k][j]) for k in range(d)])
                a[d][j] = div(r, a[d][d])
    a[n - 1][n - 1] = sub_terms(a[n - 1][n - 1], [mul(a[n - 1][j], a[j][n - 1]) for j in range(n - 1)])
    x = []
    for j in range(n):
        r = sub_terms(b[j], [mul(a[j][l], x[l]) for l in range(j)])
        x.append(div(r, a[j][j]))
    y = [Fraction(0)] * n
    y[n - 1] = x[n - 1]
    for d in range(n - 2, -1, -1):
        y[d] = sub_terms(x[d], [mul(a[d][i], y[i]) for i in range(d + 1, n)])
    return y


def plain(q):
    return format(Decimal(q.numerator) / Decimal(q.denominator), "f")


def main():
    rng = random.Random(20261215)
    print("# n | A by rows | b | x (exact, rounded once to 15 digits)")
    written = 0
    misses = 0
    while written < 40:
        n = 2 + written % 4
        # Long decimals stay exact only in small systems: fall back to
        # shorter entries when draws keep leaving exact arithmetic.
        kind = max(0, (written // 4) % 3 - misses // 500)
        a = [[entry(rng, kind) for _ in range(n)] for _ in range(n)]
        b = [entry(rng, kind) for _ in range(n)]
        x = solve(a, b)
        if x is None:
            continue
        try:
            assert replay(a, b) == x
        except (Inexact, ZeroDivisionError):
            misses += 1
            continue
        misses = 0
        cells = [" ".join(plain(v) for row in a for v in row), " ".join(plain(v) for v in b),
                 " ".join(text(v) for v in x)]
        print(f"{n} | " + " | ".join(cells))
        written += 1


if __name__ == "__main__":
    main()
