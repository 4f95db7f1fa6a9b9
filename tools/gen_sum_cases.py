#!/usr/bin/env python3
"""Sums, products and recurrences with their values, for the summation
oracle test.

How the expected values are made, independently of the C++ code: sympy
(1.11, Debian's python3-sympy) sums each term with `summation` (and checks
the hypergeometric ones against `gosper_sum`), multiplies with `product`
and solves recurrences with `rsolve`; mpmath's `nsum` gives the value of an
infinite series where sympy answers in exp_polar or unevaluated form. A
closed form is written as its exact values at n = 0..12; a recurrence as
the exact values of its first eleven terms, got by iterating it from its
conditions, and sympy's closed form must give the same eleven values.

Lines:
    S|<term in k>|<lower>|<v0>;...;<v12>   Sigma(term, k, lower, n), n = 0..12
    N|<term in k>|<lower>|<upper>|<value>  Sigma with numbers as bounds
    I|<term in k>|<lower>|<value>          Sigma to infinity (20 digits, or inf)
    P|<factor in k>|<lower>|<v0>;...;<v12> Pi(factor, k, lower, n), n = 0..12
    R|<recurrence>|<condition>[;<condition>]|<i>|<a_i>;...;<a_(i+10)>
    Y|<rec a>;<rec b>|<cond a>;<cond b>|<i>|<a values>|<b values>
A value "x" is one the test skips (n below the lower bound less one).

Typed text uses the notation of the test fixtures: {EE92} the
multiplication sign, {E436} a_n, {E437} a_(n+1), {E438} a_(n+2), {E43B}
b_n, {E43C} b_(n+1), a0 and b0 the plain initial names.

Rerun:
    python3 tools/gen_sum_cases.py > tests/data/sum_cases.txt
"""

from fractions import Fraction

import mpmath
import sympy
from sympy.concrete.gosper import gosper_sum
from sympy import (Rational, binomial, exp_polar, factorial, oo, product, rsolve,
                   summation, symbols, Function)

k, n = symbols("k n", integer=True)
T = "{EE92}"


def typed(e):
    """A sympy expression in k (or n) as handheld text."""
    s = sympy.sstr(e, order="none")
    s = s.replace("**", "^").replace("*", T)
    s = s.replace("factorial(", "fact(").replace("binomial(", "nCr(").replace("sqrt(", "{EE50}(")
    # factorial(x) typed as (x)!
    while "fact(" in s:
        i = s.index("fact(")
        depth, j = 0, i + 4
        while True:
            if s[j] == "(":
                depth += 1
            elif s[j] == ")":
                depth -= 1
                if depth == 0:
                    break
            j += 1
        s = s[:i] + "(" + s[i + 5:j] + ")!" + s[j + 1:]
    return s


def exact(v):
    v = sympy.sympify(v)
    v = sympy.nsimplify(v) if v.is_Float else sympy.simplify(v)
    if not v.is_Rational:
        raise ValueError("not rational: %s" % v)
    return str(v)


def sum_terms():
    terms = []
    for j in range(0, 6):
        terms.append((k**j, 0))
        terms.append((k**j, 1))
    for c in (2, 3, Rational(1, 2), -1, -2):
        terms.append((c**k, 0))
        terms.append((c**k, 1))
    terms += [(k * 2**k, 0), (k * 2**k, 1), (k**2 * 2**k, 1), (k * 3**k, 1), (k * Rational(1, 2)**k, 0),
              (1 / (k * (k + 1)), 1), (1 / ((k + 1) * (k + 2)), 0), (1 / (k * (k + 2)), 1),
              (1 / ((2 * k - 1) * (2 * k + 1)), 1), ((-1)**k * k, 0), ((-1)**k * k**2, 1),
              (2 * k + 1, 0), (3 * k**2 - k + 4, 2), (k * (k + 1), 1), ((k + 1)**3, 0),
              (k * factorial(k), 1), (k / factorial(k + 1), 1), (binomial(n, k), 0), (binomial(n, k), 1),
              (binomial(n, k), 2), (k * binomial(n, k), 0), ((2 * k + 1) * 2**k, 0),
              (5 * 3**k - 2, 1), (k**3 - 2 * k, 3), (1 / (k * (k + 1) * (k + 2)), 1),
              ((k + 1) / 2**k, 0), (2**k / 3**k, 0), (k**4 + k, 2)]
    for j in range(0, 6):
        terms.append((k**j + 1, 2))
    for c in (2, 3, Rational(1, 3), -1, 5):
        terms.append((c**k, 2))
    terms += [(k * (-1)**k, 1), (k * Rational(1, 3)**k, 1), (k**2 * 3**k, 0), (k**3 * 2**k, 1),
              (1 / ((k + 2) * (k + 3)), 0), (1 / (k * (k + 3)), 1), (1 / ((3 * k - 2) * (3 * k + 1)), 1),
              ((2 * k + 1) / (k**2 * (k + 1)**2), 1), (k**2 - k, 0), (7, 3), (-k, 2),
              (k * 2**(k + 1), 0), (3**(k + 2), 1), ((k - 1) * factorial(k), 1), (2**k / factorial(k + 1) * (k + 1 - 2), 1),
              (k**2 * (-2)**k, 0), ((k + 2) * 4**k, 1), (Rational(1, 2) * k**3, 1), (k * (k + 1) * (k + 2), 0),
              (2 * k - 1, 1), ((4 * k**3 + 6 * k**2 + 4 * k + 1), 0), (Rational(3, 4)**k, 0), (k * Rational(2, 3)**k, 1),
              (binomial(k, 2), 0)]
    return terms


def sum_line(term, lower):
    term = sympy.sympify(term)
    vals = []
    closed = summation(term, (k, lower, n))
    for m in range(0, 13):
        if m < lower - 1:
            vals.append("x")
            continue
        direct = sum(term.subs({k: j, n: m}) for j in range(lower, m + 1)) if m >= lower else 0
        viaclosed = closed.subs(n, m)
        if viaclosed.is_finite and not viaclosed.has(sympy.Sum):
            assert sympy.simplify(direct - viaclosed) == 0, (term, lower, m, direct, viaclosed)
        vals.append(exact(direct))
    g = gosper_sum(term, (k, lower, n)) if not term.has(n) else None
    if g is not None:
        for m in range(lower, 13):
            assert sympy.simplify(g.subs(n, m) - closed.subs(n, m)) == 0
    return "S|%s|%d|%s" % (typed(term), lower, ";".join(vals))


def numeric_lines():
    cases = [(k, 1, 5), (k, 1, 100), (k**2, 3, 40), (1 / k, 1, 20), (1 / k**2, 1, 12), (2**k, 0, 30),
             (k * (k - 1), 5, 2), (k**3, -4, 7), (Rational(1, 3)**k, 0, 15), (k / (k + 1), 1, 9),
             (k**2 - 3 * k, 10, 60), (1 / (k * (k + 1)), 1, 50), ((-1)**k * k**2, 0, 25),
             (factorial(k), 0, 8), (binomial(10, k), 0, 10), (1 / (k + Rational(1, 2)), 0, 6),
             (k**5, 1, 30), (3 * k + 2, -10, 10), (k, 10, 1), (k**2, 7, 4), (k**2, 1, 300),
             (1 / (k**2 + 1), 0, 11), (2**k * k, 3, 33), (k, -5, -1), (1 / (2 * k + 1), 0, 7), (k**3 - k, 2, 200)]
    out = []
    for term, a, b in cases:
        v = summation(term, (k, a, b))
        out.append("N|%s|%d|%d|%s" % (typed(term), a, b, exact(v)))
    return out


def infinite_lines():
    cases = [(1 / k**2, 1), (1 / k**4, 1), (1 / k**4, 3), (1 / k**6, 1), (1 / (2 * k - 1)**2, 1),
             (1 / (2 * k + 1)**2, 1), (1 / factorial(k), 0), ((-1)**k / factorial(k), 0),
             ((-1)**k / (k + 1), 0), ((-1)**k / k, 1), ((-1)**k / k, 3), ((-1)**k / (2 * k + 1), 0),
             ((-1)**k / (3 * k + 1), 0), (k**3 / factorial(k), 0), ((k + 1)**3 / factorial(k), 0),
             (2 / k**2, 1), (1 / k**2, 2), (1 / k, 1), (1 / sympy.sqrt(k), 2), (Rational(1, 2)**k, 0),
             (1 / (k * (k + 1)), 1), (3 / 4**k, 1), (1 / k**2 + Rational(1, 3)**k, 1),
             (5 / factorial(k), 2), (1 / k**8, 1)]
    out = []
    for term, a in cases:
        v = summation(term, (k, a, oo))
        # sympy sums some divergent series by analytic continuation (zeta(1/2)).
        if v == oo or sympy.Sum(term, (k, a, oo)).is_convergent() is sympy.false:
            text = "inf"
        else:
            if v.has(exp_polar) or isinstance(v, sympy.Sum) or v.has(sympy.Sum):
                f = sympy.lambdify(k, term, "mpmath")
                mpmath.mp.dps = 30
                num = mpmath.nsum(f, [a, mpmath.inf])
            else:
                num = sympy.N(v, 30)
            text = sympy.sstr(sympy.N(num, 20))
        out.append("I|%s|%d|%s" % (typed(term), a, text))
    return out


def product_lines():
    factors = [(k, 1), (k + 1, 1), (k + 2, 1), (k + 3, 0), (2, 1), (3, 0), (2**k, 1), (3**k, 0),
               (k**2, 1), (2 * k, 1), ((k + 1) / k, 1), (k / (k + 1), 1), (k * (k + 1), 1),
               (2**(2 * k + 1), 0), (Rational(1, 2) * k, 1), ((k + 1)**2, 0), (5 * k, 2), (k + 4, 3),
               (2**k * k, 1), (k**3, 1)]
    out = []
    for f, lower in factors:
        f = sympy.sympify(f)
        closed = product(f, (k, lower, n))
        vals = []
        for m in range(0, 13):
            if m < lower - 1:
                vals.append("x")
                continue
            direct = sympy.prod([f.subs(k, j) for j in range(lower, m + 1)]) if m >= lower else 1
            assert sympy.simplify(direct - closed.subs(n, m)) == 0, (f, m)
            vals.append(exact(direct))
        out.append("P|%s|%d|%s" % (typed(f), lower, ";".join(vals)))
    return out


def iterate(step, start_values, first_index, count=11):
    """Values a_i, a_(i+1), ... of a recurrence given as a function of the
    index and the earlier values."""
    vals = list(start_values)
    idx = first_index + len(vals) - 1
    while len(vals) < count:
        vals.append(sympy.sympify(step(idx, vals)))
        idx += 1
    return vals[:count]


A = Function("a")


def check_rsolve(eq, inits, vals, first_index):
    sol = rsolve(eq, A(n), inits)
    if sol is None:
        return
    for i, v in enumerate(vals):
        assert sympy.simplify(sol.subs(n, first_index + i) - v) == 0, (eq, i, sol, v)


def recurrence_lines():
    out = []
    an, an1, an2 = "{E436}", "{E437}", "{E438}"
    # a_(n+1) = p a_n + q
    for p, q, c, i in [(2, 1, 1, 0), (3, 0, 2, 1), (1, 4, 5, 0), (-1, 2, 1, 0), (Rational(1, 2), 3, 0, 0),
                       (2, -3, 4, 1), (5, 1, 0, 0), (-2, 0, 3, 0), (3, 2, 1, 1), (1, -1, 7, 1)]:
        vals = iterate(lambda m, v: p * v[-1] + q, [c], i)
        check_rsolve(A(n + 1) - p * A(n) - q, {A(i): c}, vals, i)
        out.append("R|%s=%s%s%s+%s|a%d=%s|%d|%s" % (an1, typed(p), T, an, typed(q), i, typed(c), i,
                                                    ";".join(map(str, vals))))
    # a_(n+1) = p a_n + d b^n
    for p, d, b, c, i in [(3, 1, 2, 0, 0), (2, 1, 3, 1, 0), (1, 1, 2, 1, 0), (2, 3, 5, 0, 1), (4, 1, 2, 2, 0)]:
        vals = iterate(lambda m, v: p * v[-1] + d * b**m, [c], i)
        check_rsolve(A(n + 1) - p * A(n) - d * b**n, {A(i): c}, vals, i)
        out.append("R|%s=%s%s%s+%s%s%s^n|a%d=%s|%d|%s" % (an1, typed(p), T, an, typed(d), T, typed(b), i, typed(c),
                                                          i, ";".join(map(str, vals))))
    # a_(n+1) = p a_n + r n + q
    for p, r, q, c, i in [(2, 1, 0, 1, 1), (3, 2, 1, 0, 0), (1, 1, 0, 0, 0), (1, 2, 3, 1, 0), (2, -1, 4, 3, 0)]:
        vals = iterate(lambda m, v: p * v[-1] + r * m + q, [c], i)
        check_rsolve(A(n + 1) - p * A(n) - r * n - q, {A(i): c}, vals, i)
        out.append("R|%s=%s%s%s+%s%sn+%s|a%d=%s|%d|%s" % (an1, typed(p), T, an, typed(r), T, typed(q), i, typed(c),
                                                          i, ";".join(map(str, vals))))
    # additive and multiplicative in n
    for f, c in [(n**2, 0), (n**3, 1), (2 * n + 1, 0), (1 / ((n + 1) * (n + 2)), 0), (2**n, 1)]:
        vals = iterate(lambda m, v: v[-1] + f.subs(n, m), [c], 0)
        out.append("R|%s=%s+%s|a0=%s|0|%s" % (an1, an, typed(f), typed(c), ";".join(map(str, vals))))
    for f, c in [(n + 1, 1), (n + 2, 1), (sympy.Integer(2), 3), (2 * (n + 1), 1)]:
        vals = iterate(lambda m, v: f.subs(n, m) * v[-1], [c], 0)
        out.append("R|%s=(%s)%s%s|a0=%s|0|%s" % (an1, typed(f), T, an, typed(c), ";".join(map(str, vals))))
    # power maps and a Moebius map
    for r, s, c in [(2, 1, 3), (2, 2, 1), (3, 1, 2)]:
        vals = iterate(lambda m, v: s * v[-1]**r, [c], 0, 6)
        out.append("R|%s=%s%s%s^%s|a0=%s|0|%s" % (an1, typed(s), T, an, typed(r), typed(c), ";".join(map(str, vals))))
    for p, q, r, s, c in [(0, 1, 1, 0, 2), (1, 1, 1, 1, 1), (2, 1, 1, 2, 1), (1, 0, 1, 1, 1)]:
        vals = iterate(lambda m, v: (p * v[-1] + q) / (r * v[-1] + s), [c], 0)
        out.append("R|%s=(%s%s%s+%s)/(%s%s%s+%s)|a0=%s|0|%s" % (an1, typed(p), T, an, typed(q), typed(r), T, an,
                                                                typed(s), typed(c), ";".join(map(str, vals))))
    # second order: a_(n+2) = u a_(n+1) + v a_n + w
    for u, v, w, c0, c1, i in [(1, 1, 0, 0, 1, 0), (4, -4, 0, 1, 4, 0), (2, -1, 1, 0, 0, 0), (0, 1, 1, 0, 0, 0),
                               (5, -6, 0, 1, 1, 0), (1, 2, 0, 2, 1, 1), (0, 4, 0, 1, 2, 0), (3, -2, 1, 0, 1, 0),
                               (2, -1, 0, 3, 5, 1), (1, 6, 2, 1, 1, 0), (0, -1, 0, 1, 0, 0), (6, -9, 0, 1, 0, 0),
                               (1, 1, 1, 1, 1, 0), (-1, 2, 0, 0, 3, 0), (2, 3, 4, 1, 2, 1)]:
        vals = iterate(lambda m, vv: u * vv[-1] + v * vv[-2] + w, [c0, c1], i)
        check_rsolve(A(n + 2) - u * A(n + 1) - v * A(n) - w, {A(i): c0, A(i + 1): c1}, vals, i)
        out.append("R|%s=%s%s%s+%s%s%s+%s|a%d=%s;a%d=%s|%d|%s" % (
            an2, typed(u), T, an1, typed(v), T, an, typed(w), i, typed(c0), i + 1, typed(c1), i, ";".join(map(str, vals))))
    # second order multiplicative
    vals = iterate(lambda m, vv: vv[-1] * vv[-2], [1, 2], 0, 8)
    out.append("R|%s=%s%s%s|a0=1;a1=2|0|%s" % (an2, an1, T, an, ";".join(map(str, vals))))
    # explicit forms
    for f, i in [(n**2 + 1, 0), (2**n, 1), (3 * n - 1, 0)]:
        vals = [f.subs(n, i + j) for j in range(11)]
        out.append("R|%s=%s|a%d=%s|%d|%s" % (an, typed(f), i, typed(f.subs(n, i)), i, ";".join(map(str, vals))))
    # systems
    systems = [((0, 1, 0), (1, 0, 0), 1, 2), ((1, 1, 0), (0, 2, 0), 1, 1), ((1, 1, 1), (1, -1, 0), 0, 1),
               ((2, 1, 0), (1, 2, 0), 1, 0), ((1, 2, 0), (3, 2, 0), 1, 1), ((1, 0, 1), (1, 1, 0), 0, 0),
               ((0, 1, 1), (1, 0, 2), 1, 1), ((3, 1, 0), (0, 3, 0), 1, 1)]
    for (al, be, s), (ga, de, t), ca, cb in systems:
        a, b = [ca], [cb]
        for m in range(10):
            a.append(al * a[-1] + be * b[-1] + s)
            b.append(ga * a[-2] + de * b[-1] + t)
        ra = "%s=%s%s%s+%s%s{E43B}+%s" % (an1, typed(al), T, an, typed(be), T, typed(s))
        rb = "{E43C}=%s%s%s+%s%s{E43B}+%s" % (typed(ga), T, an, typed(de), T, typed(t))
        out.append("Y|%s;%s|a0=%s;b0=%s|0|%s|%s" % (ra, rb, typed(ca), typed(cb), ";".join(map(str, a)),
                                                   ";".join(map(str, b))))
    return out


def main():
    lines = [sum_line(t, lo) for t, lo in sum_terms()]
    lines += numeric_lines() + infinite_lines() + product_lines()
    rec = recurrence_lines()
    print("# Made by tools/gen_sum_cases.py; %d sums and products, %d recurrences" % (len(lines), len(rec)))
    for line in lines + rec:
        print(line)


if __name__ == "__main__":
    main()
