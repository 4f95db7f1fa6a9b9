#!/usr/bin/env python3
"""Expected answers of the graph solves: the roots, maxima, minima,
inflection points and intersections that lie inside a view, and integrals,
for a dozen functions in the default view (x from -7.7 to 7.7) and the
trigonometric view in radians (x from -77 pi/20 to 77 pi/20, pi cut to 14
digits as the view presets cut it).

How the values are made, independently of the C++ code: python3-mpmath at
40 digits. The functions are sampled every 1/1000 of the view; each change
of sign of f (of f', of f'') is refined with mpmath.findroot (the secant
method from the two samples), and a sample where |f| has a small local minimum
is refined as a root of f' and kept when f vanishes there (a double root). A zero of f' is a
maximum where f'' < 0 and a minimum where f'' > 0. Integrals are
mpmath.quad over the given bounds. Values are printed with 16 significant
digits.

Lines (tab separated; FUNC is the formula as typed on the handheld):
    root VIEW FUNC X...
    max VIEW FUNC X...
    min VIEW FUNC X...
    inflection VIEW FUNC X...
    intersect VIEW F G X...
    integral FUNC LO HI VALUE

Rerun (deterministic; needs mpmath, so the table is committed):
    /usr/bin/python3 tools/gen_graph_solve_cases.py > tests/data/graph_solve_cases.txt
"""
import mpmath as mp

mp.mp.dps = 40

PI14 = mp.mpf("3.1415926535898")
TRIG_DOT = mp.mpf(mp.nstr(PI14 / 20, 15, strip_zeros=False))
VIEWS = {
    "default": (mp.mpf("-7.7"), mp.mpf("7.7")),
    "trig": (-77 * TRIG_DOT, 77 * TRIG_DOT),
}

FUNCTIONS = [
    ("x^2-2", lambda x: x**2 - 2),
    ("(x-1)^2", lambda x: (x - 1) ** 2),
    ("x^3-3x", lambda x: x**3 - 3 * x),
    ("sin(x)", mp.sin),
    ("cos(x)", mp.cos),
    ("2^x-3", lambda x: 2**x - 3),
    ("x^4-5x^2+4", lambda x: x**4 - 5 * x**2 + 4),
    ("x/(x^2+1)", lambda x: x / (x**2 + 1)),
    ("x^3", lambda x: x**3),
    ("sin(x)+x/4", lambda x: mp.sin(x) + x / 4),
    ("3", lambda x: mp.mpf(3)),
    ("x^2/10-1", lambda x: x**2 / 10 - 1),
]

PAIRS = [
    ("x^2", "x+2", lambda x: x**2 - (x + 2)),
    ("sin(x)", "cos(x)", lambda x: mp.sin(x) - mp.cos(x)),
    ("x^3-3x", "x", lambda x: x**3 - 4 * x),
]

INTEGRALS = [
    ("x^2", 0, 1, lambda x: x**2),
    ("x^2", 1, 0, lambda x: x**2),
    ("sin(x)", 0, mp.pi, mp.sin),
    ("x^3-3x", -2, 1, lambda x: x**3 - 3 * x),
]

STEPS = 15400


def zeros(f, lo, hi, touching=True):
    """The zeros of f inside (lo, hi), in order."""
    h = (hi - lo) / STEPS
    xs = [lo + i * h for i in range(STEPS + 1)]
    ys = [f(x) for x in xs]
    found = []
    for i in range(STEPS):
        a, b = ys[i], ys[i + 1]
        if a == 0:
            found.append(xs[i])
        elif a * b < 0:
            found.append(mp.findroot(f, (xs[i], xs[i + 1]), solver="anderson"))
    if touching:
        for i in range(1, STEPS):
            if abs(ys[i]) <= abs(ys[i - 1]) and abs(ys[i]) <= abs(ys[i + 1]) \
                    and ys[i - 1] * ys[i + 1] > 0 and abs(ys[i]) < 1e-3:
                x = mp.findroot(lambda x: mp.diff(f, x), xs[i])
                if abs(f(x)) < mp.mpf(10) ** -25:
                    found.append(x)
    unique = []
    for x in sorted(found):
        if lo < x < hi and not any(abs(x - u) < 1e-20 for u in unique):
            unique.append(x)
    return unique


def text(x):
    if abs(x) < mp.mpf(10) ** -30:
        return "0"
    return mp.nstr(x, 16, strip_zeros=True, min_fixed=-6, max_fixed=16)


def line(*fields):
    print("\t".join(fields))


for view, (lo, hi) in VIEWS.items():
    for name, f in FUNCTIONS:
        d1 = lambda x, f=f: mp.diff(f, x)
        d2 = lambda x, f=f: mp.diff(f, x, 2)
        line("root", view, name, *map(text, zeros(f, lo, hi)))
        critical = zeros(d1, lo, hi, touching=False) if name != "3" else []
        line("max", view, name, *[text(x) for x in critical if d2(x) < 0])
        line("min", view, name, *[text(x) for x in critical if d2(x) > 0])
        flips = zeros(d2, lo, hi, touching=False) if name != "3" else []
        line("inflection", view, name, *map(text, flips))
    for f_name, g_name, diff in PAIRS:
        line("intersect", view, f_name, g_name, *map(text, zeros(diff, lo, hi)))

for name, a, b, f in INTEGRALS:
    line("integral", name, text(mp.mpf(a)), text(mp.mpf(b)) if b != mp.pi else "pi",
         text(mp.quad(f, [a, b])))
