#!/usr/bin/env python3
"""Differential equations for dSolve's oracle test, and Laplace transforms
and their inverses for the transforms' oracle test.

How the cases are chosen, independently of the C++ code: each equation is
drawn from a family (separable, linear, Bernoulli, homogeneous, linear over
linear, exact, second-order constant coefficients homogeneous and with a
right side, Cauchy-Euler, equations without y, third-order constant
coefficients) with seeded random coefficients, and kept only when sympy
(Debian's python3-sympy, needed only to rerun this script) solves it with
`dsolve` and `checkodesol` confirms that solution. The test solves each with
dSolve, puts every answer back into the equation at three points with the
constants given values, and counts the constants against the order.

Transforms: functions of t drawn from families (powers, exponentials,
sines and cosines, their products with t and with exponentials, delayed
steps) and rational functions of s (distinct, repeated and complex poles,
delays), each with sympy's `laplace_transform` or
`inverse_laplace_transform` evaluated at five points to 15 digits (sympy's
Heaviside(t) factor is 1 there, every point being positive).

Fourier transforms: functions of t drawn from families (Gaussians,
two-sided exponentials, reciprocals of quadratics without real roots, some
shifted, and their products with t and t^2), each under a convention index
0 to 4 drawn with it, with its integral over the whole line computed by
mpmath (`quad`, and `quadosc` for the slowly decaying ones) at five points,
real and imaginary parts to 15 digits. A second set (its own seed, after
the first) draws one-sided exponentials (a step times a decaying
exponential, shifted, and times t), Gaussians times a sine or a cosine,
Gaussians and two-sided exponentials of bases 2 and 3, and sin(5 t/2)/t,
the same way.

Lines:
    O|<typed equation>|<order>|<residual>
    L|<typed f(t)>|<s1>:<F(s1)>;...     laplace(f, t, s) at the points
    I|<typed F(s)>|<t1>:<f(t1)>;...     invLaplace(F, s, t) at the points
    F|<typed f(t)>|<index>|<w1>:<re>,<im>;...   fourier(f, t, w, index)

The residual is the equation as an expression in x, y and p, q, r for y',
y'', y'''. Typed text uses the notation of the test fixtures: {EE02} e,
{EE92} the multiplication sign. Seeded, so the output is deterministic.

Rerun:
    python3 tools/gen_ode_transform_cases.py > tests/data/ode_transform_cases.txt
Only the Fourier lines (mpmath alone, no sympy needed):
    python3 tools/gen_ode_transform_cases.py fourier
"""

import random
import signal
import sys

try:
    import sympy
    from sympy import Derivative, Eq, Function, checkodesol, dsolve, symbols
except ImportError:  # the Fourier lines alone need only mpmath
    sympy = None

if sympy:
    x = symbols("x")
    f = Function("y")
ODES = 80

M = "{EE92}"
E = "{EE02}"


def nz(rng, lo=-4, hi=4):
    v = 0
    while v == 0:
        v = rng.randint(lo, hi)
    return v


def term(c, t):
    """c*t as typed text with its sign."""
    if c == 1:
        return "+" + t
    if c == -1:
        return "-" + t
    return ("+" if c > 0 else "-") + str(abs(c)) + M + t


def family(rng, k):
    """(typed equation, order, residual text, sympy equation)."""
    y, yp, ypp, yppp = f(x), Derivative(f(x), x), Derivative(f(x), x, 2), Derivative(f(x), x, 3)
    a, b, c = nz(rng), nz(rng), nz(rng)
    kind = k % 10
    if kind == 0:  # separable
        fx = rng.choice([("x", x), ("x^2", x**2), ("1", sympy.Integer(1)), ("cos(x)", sympy.cos(x))])
        gy = rng.choice([("y", y), ("y^2", y**2), ("(y^2+1)", y**2 + 1), ("(y+%d)" % abs(a), y + abs(a))])
        rhs = "%d%s%s%s%s" % (a, M, fx[0], M, gy[0])
        expr = a * fx[1] * gy[1]
        return "y'=" + rhs, 1, "p-(" + rhs + ")", Eq(yp, expr)
    if kind == 1:  # linear
        g = rng.choice([("x", x), ("x^2", x**2), (E + "^x", sympy.exp(x)), ("sin(x)", sympy.sin(x))])
        text = "y'" + term(a, "y") + "=" + g[0]
        return text, 1, "p" + term(a, "y") + "-(" + g[0] + ")", Eq(yp + a * y, g[1])
    if kind == 2:  # Bernoulli
        text = "y'" + term(a, "y") + "=" + str(b) + M + "y^2"
        return text, 1, "p" + term(a, "y") + "-(" + str(b) + M + "y^2)", Eq(yp + a * y, b * y**2)
    if kind == 3:  # homogeneous
        text = "y'=(%d%sx%s)/x" % (a, M, term(b, "y"))
        return text, 1, "p-(%d%sx%s)/x" % (a, M, term(b, "y")), Eq(yp, (a * x + b * y) / x)
    if kind == 4:  # linear over linear, lines that cross
        while a * (-b) - 1 * c == 0:
            c = nz(rng)
        num = "x%s%+d" % (term(a, "y"), b)
        den = "%d%sx-y%+d" % (c, M, a)
        text = "y'=(%s)/(%s)" % (num, den)
        return text, 1, "p-(%s)/(%s)" % (num, den), Eq(yp, (x + a * y + b) / (c * x - y + a))
    if kind == 5:  # constant coefficients, homogeneous
        r1, r2 = nz(rng, -3, 3), nz(rng, -3, 3)
        if rng.random() < 0.4:  # a conjugate pair a +- b i
            p, q = -2 * r1, r1 * r1 + r2 * r2
        else:
            p, q = -(r1 + r2), r1 * r2
        text = "y''" + (term(p, "y'") if p else "") + (term(q, "y") if q else "") + "=0"
        res = "q" + (term(p, "p") if p else "") + (term(q, "y") if q else "")
        return text, 2, res, Eq(ypp + p * yp + q * y, 0)
    if kind == 6:  # constant coefficients with a right side
        r1, r2 = nz(rng, -2, 2), nz(rng, -2, 2)
        p, q = -(r1 + r2), r1 * r2
        g = rng.choice([("x", x), (E + "^(3" + M + "x)", sympy.exp(3 * x)), ("1", sympy.Integer(1))])
        lhs = "y''" + (term(p, "y'") if p else "") + (term(q, "y") if q else "")
        res = "q" + (term(p, "p") if p else "") + (term(q, "y") if q else "") + "-(" + g[0] + ")"
        return lhs + "=" + g[0], 2, res, Eq(ypp + p * yp + q * y, g[1])
    if kind == 7:  # Cauchy-Euler with integer indicial roots
        m1, m2 = rng.randint(-2, 3), rng.randint(-2, 3)
        bb, cc = 1 - (m1 + m2), m1 * m2
        text = "x^2" + M + "y''" + (term(bb, "x" + M + "y'") if bb else "") + (term(cc, "y") if cc else "") + "=0"
        res = "x^2" + M + "q" + (term(bb, "x" + M + "p") if bb else "") + (term(cc, "y") if cc else "")
        return text, 2, res, Eq(x**2 * ypp + bb * x * yp + cc * y, 0)
    if kind == 8:  # no y: y'' = a y'
        text = "y''=%d%sy'" % (a, M)
        return text, 2, "q-%d%sp" % (a, M), Eq(ypp, a * yp)
    # third order with chosen roots
    r1, r2, r3 = nz(rng, -2, 2), nz(rng, -2, 2), nz(rng, -2, 2)
    A, B, C = -(r1 + r2 + r3), r1 * r2 + r1 * r3 + r2 * r3, -(r1 * r2 * r3)
    text = "y'''" + (term(A, "y''") if A else "") + (term(B, "y'") if B else "") + (term(C, "y") if C else "") + "=0"
    res = "r" + (term(A, "q") if A else "") + (term(B, "p") if B else "") + (term(C, "y") if C else "")
    return text, 3, res, Eq(yppp + A * ypp + B * yp + C * y, 0)


class TooLong(Exception):
    pass


def on_alarm(signum, frame):
    raise TooLong()


TRANSFORMS = 60
S_POINTS = ["1.5", "2", "2.5", "3", "4"]
T_POINTS = ["0.5", "1", "1.5", "2", "3"]


def forward_case(rng):
    """(typed f, sympy f) of one family."""
    t = symbols("t", positive=True)
    a, b = rng.randint(1, 3), rng.randint(1, 4)
    c = rng.randint(-3, 3)
    kind = rng.randint(0, 8)
    if kind == 0:
        return "t^%d" % b, t**b
    if kind == 1:
        return E + "^(%d%st)" % (c, M), sympy.exp(c * t)
    if kind == 2:
        return "sin(%d%st)" % (b, M), sympy.sin(b * t)
    if kind == 3:
        return "cos(%d%st)" % (b, M), sympy.cos(b * t)
    if kind == 4:
        return E + "^(%d%st)%ssin(%d%st)" % (c, M, M, b, M), sympy.exp(c * t) * sympy.sin(b * t)
    if kind == 5:
        return "t%s%s^(%d%st)" % (M, E, c, M), t * sympy.exp(c * t)
    if kind == 6:
        return "t%scos(%d%st)" % (M, b, M), t * sympy.cos(b * t)
    if kind == 7:
        return "heaviside(t-%d)%st" % (a, M), sympy.Heaviside(t - a) * t
    return "%d%st^2+%d%scos(t)" % (b, M, c, M), b * t**2 + c * sympy.cos(t)


def inverse_case(rng):
    """(typed F, sympy F) of one family."""
    s = symbols("s", positive=True)
    p, q = rng.randint(-3, 3), rng.randint(-3, 3)
    while q == p:
        q = rng.randint(-3, 3)
    k, b = rng.randint(1, 3), rng.randint(1, 4)
    kind = rng.randint(0, 5)
    if kind == 0:
        return "1/((s%+d)%s(s%+d))" % (-p, M, -q), 1 / ((s - p) * (s - q))
    if kind == 1:
        return "1/(s%+d)^%d" % (-p, k), 1 / (s - p) ** k
    if kind == 2:
        return "s/(s^2+%d)" % (b * b), s / (s**2 + b * b)
    if kind == 3:
        return "1/((s%+d)^2+%d)" % (-p, b * b), 1 / ((s - p) ** 2 + b * b)
    if kind == 4:
        return "%s^(-%d%ss)/(s%+d)" % (E, k, M, -p), sympy.exp(-k * s) / (s - p)
    return "(s%+d)/(s^2%+d%ss%+d)" % (q, -(p + q), M, p * q + 0, ), (s + q) / (s**2 - (p + q) * s + p * q)


def transforms(rng):
    lines, seen = [], set()
    t, s = symbols("t s", positive=True)
    while len(lines) < TRANSFORMS:
        typed, f = forward_case(rng)
        if "L" + typed in seen:
            continue
        seen.add("L" + typed)
        F = sympy.laplace_transform(f, t, s, noconds=True)
        vals = ";".join("%s:%s" % (p, sympy.N(sympy.re(F.subs(s, sympy.Rational(p))), 20)) for p in S_POINTS)
        lines.append("L|%s|%s" % (typed, vals))
    count = 0
    while count < TRANSFORMS:
        typed, F = inverse_case(rng)
        if "I" + typed in seen:
            continue
        seen.add("I" + typed)
        f = sympy.inverse_laplace_transform(F, s, t)
        vals = ";".join("%s:%s" % (p, sympy.N(sympy.re(f.subs(t, sympy.Rational(p))), 20)) for p in T_POINTS)
        lines.append("I|%s|%s" % (typed, vals))
        count += 1
    return lines


FOURIERS = 120
W_POINTS = ["0.5", "1", "1.5", "2", "3"]
# The conventions (a, b): sqrt(|b| / (2 pi)^(1 - a)) times the integral of
# f(t) e^(i b w t) over the whole line.
CONVENTIONS = [(0, 1), (1, -1), (1, 1), (-1, 1), (0, "-2pi")]


def fourier_case(rng):
    """(typed f, f as a function of an mpmath number, slowly decaying)."""
    import mpmath
    a, b = rng.randint(1, 3), rng.randint(1, 3)
    c = nz(rng, -2, 2)
    kind = rng.randint(0, 6)
    if kind == 0:
        return E + "^(-%d%st^2)" % (a, M), lambda t: mpmath.exp(-a * t * t), False
    if kind == 1:
        return E + "^(-%d%sabs(t))" % (a, M), lambda t: mpmath.exp(-a * abs(t)), False
    if kind == 2:
        return "1/(t^2+%d)" % (b * b), lambda t: 1 / (t * t + b * b), True
    if kind == 3:
        return "1/((t%+d)^2+%d)" % (-c, b * b), lambda t: 1 / ((t - c) ** 2 + b * b), True
    if kind == 4:
        return "t%s%s^(-%d%st^2)" % (M, E, a, M), lambda t: t * mpmath.exp(-a * t * t), False
    if kind == 5:
        return "t^2%s%s^(-%d%sabs(t))" % (M, E, a, M), lambda t: t * t * mpmath.exp(-a * abs(t)), False
    return "t/(t^2+%d)" % (b * b), lambda t: t / (t * t + b * b), True


MORE_FOURIERS = 40


def fourier_case_more(rng):
    """(typed f, f as a function of an mpmath number, slowly decaying): the
    second set."""
    import mpmath
    a, b = rng.randint(1, 3), rng.randint(1, 3)
    d = rng.randint(-1, 1)
    kind = rng.randint(0, 7)
    step = "heaviside(t%s)" % ("" if d == 0 else "%+d" % -d)
    if kind == 0:
        return step + "%s%s^(-%d%st)" % (M, E, a, M), lambda t: mpmath.exp(-a * t) if t > d else 0, False
    if kind == 1:
        back = "heaviside(%d-t)" % d if d else "heaviside(-t)"
        return back + "%s%s^(%d%st)" % (M, E, a, M), lambda t: mpmath.exp(a * t) if t < d else 0, False
    if kind == 2:
        return "cos(%d%st)%s%s^(-%d%st^2)" % (b, M, M, E, a, M), lambda t: mpmath.cos(b * t) * mpmath.exp(-a * t * t), False
    if kind == 3:
        return "sin(%d%st)%s%s^(-%d%st^2)" % (b, M, M, E, a, M), lambda t: mpmath.sin(b * t) * mpmath.exp(-a * t * t), False
    if kind == 4:
        return "t%sheaviside(t)%s%s^(-%d%st)" % (M, M, E, a, M), lambda t: t * mpmath.exp(-a * t) if t > 0 else 0, False
    if kind == 6:
        return "2^(-%d%st^2)" % (a, M), lambda t: mpmath.power(2, -a * t * t), False
    if kind == 7:
        return "3^(-%d%sabs(t))" % (a, M), lambda t: mpmath.power(3, -a * abs(t)), False
    # The jumps of the answer (at |b w| = 5/2) fall between the points.
    return "sin(5%st/2)/t" % M, lambda t: mpmath.sin(5 * t / 2) / t if t != 0 else mpmath.mpf(5) / 2, True


def fourier_integral(fn, k, slow):
    """The integral of fn(t) e^(i k t) over the whole line, k > 0 or < 0."""
    import mpmath
    even = lambda t: fn(t) + fn(-t)
    odd = lambda t: fn(t) - fn(-t)
    if slow:
        om = abs(k)
        re = mpmath.quadosc(lambda t: even(t) * mpmath.cos(k * t), [0, mpmath.inf], omega=om)
        im = mpmath.quadosc(lambda t: odd(t) * mpmath.sin(k * t), [0, mpmath.inf], omega=om)
    else:
        # Pieces shorter than a period up to where the function has died out.
        cuts = [mpmath.mpf(j) / 4 for j in range(0, 161)] + [mpmath.inf]
        re = mpmath.quad(lambda t: even(t) * mpmath.cos(k * t), cuts)
        im = mpmath.quad(lambda t: odd(t) * mpmath.sin(k * t), cuts)
    return mpmath.mpc(re, im)


def fourier_values(case):
    """The line of one case: mpmath's values at the points."""
    import mpmath
    mpmath.mp.dps = 18
    typed, index, kind_args, draw = case
    _, fn, slow = draw(random.Random(kind_args))
    a, b = CONVENTIONS[index]
    b = -2 * mpmath.pi if b == "-2pi" else mpmath.mpf(b)
    norm = mpmath.sqrt(abs(b) / (2 * mpmath.pi) ** (1 - a))
    vals = []
    for p in W_POINTS:
        v = norm * fourier_integral(fn, b * mpmath.mpf(p), slow)
        vals.append("%s:%s,%s" % (p, mpmath.nstr(v.real, 15), mpmath.nstr(v.imag, 15)))
    return "F|%s|%d|%s" % (typed, index, ";".join(vals))


def fouriers(rng, draw=None, count=FOURIERS):
    """Each case drawn from its own seed (so that two processes can share the
    integrals); the order of the lines is the drawing order."""
    import multiprocessing
    draw = draw or fourier_case
    cases, seen = [], set()
    while len(cases) < count:
        seed = rng.randint(0, 10**9)
        typed, _, _ = draw(random.Random(seed))
        index = rng.randint(0, 4)
        if (typed, index) in seen:
            continue
        seen.add((typed, index))
        cases.append((typed, index, seed, draw))
    with multiprocessing.Pool(2) as pool:
        return pool.map(fourier_values, cases)


def all_fouriers():
    return fouriers(random.Random(228)) + fouriers(random.Random(161), fourier_case_more, MORE_FOURIERS)


def main():
    if sys.argv[1:] == ["fourier"]:
        print("\n".join(all_fouriers()))
        return
    signal.signal(signal.SIGALRM, on_alarm)
    rng = random.Random(172)
    seen = set()
    out = []
    k = 0
    while len(out) < ODES and k < 2000:
        text, order, res, eq = family(rng, k)
        k += 1
        if text in seen:
            continue
        # A case sympy does not settle within a few seconds is left out.
        signal.alarm(4)
        try:
            sol = dsolve(eq, f(x))
            sols = sol if isinstance(sol, list) else [sol]
            ok = all(checkodesol(eq, s)[0] for s in sols)
        except Exception:  # sympy cannot solve it (or took too long): no case
            ok = False
        signal.alarm(0)
        if not ok:
            continue
        seen.add(text)
        out.append("O|%s|%d|%s" % (text, order, res))
    print("# dSolve and transform cases: made by tools/gen_ode_transform_cases.py")
    print("\n".join(out))
    print("\n".join(transforms(random.Random(219))))
    print("\n".join(all_fouriers()))


if __name__ == "__main__":
    main()
