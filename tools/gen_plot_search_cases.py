#!/usr/bin/env python3
"""Cases for the plot library's bracketing searches: roots by a change of
sign, edges of the part where a function (or a pair) is defined, maxima and
minima by golden section, and roots where a function touches zero.

How the expected values are made, independently of the C++ code: scipy 1.10
(python3-scipy from Debian) on binary floating point.
  sign    scipy.optimize.bisect on the function, xtol 1e-15
  edge    scipy.optimize.bisect on +1 where the function (both functions of
          a pair) has a value and -1 where it has none, xtol 1e-15
  max/min scipy.optimize.golden on -f (on f), tol 1e-12, bracketed by the
          interval's ends and its middle
  touch   scipy.optimize.golden on -s f over the interval: 2 when the largest
          f s it finds is above -1e-10, else 1
The test functions are named as the C++ tests name them; a ValueError or a
division by zero in Python is a point without a value.

Lines:
    sign FUNC LO HI XTOL ROOT
    edge FUNC LO HI XTOL EDGE
    edge2 F G LO HI XTOL EDGE
    max FUNC LO HI XTOL X
    min FUNC LO HI XTOL X
    touch FUNC LO HI XTOL S RESULT

Rerun (the output is deterministic; needs scipy, so the table is committed):
    /usr/bin/python3 tools/gen_plot_search_cases.py > tests/data/plot/search_cases.txt
"""
import math

from scipy import optimize

FUNCTIONS = {
    "sin": math.sin,
    "cos": math.cos,
    "ln": math.log,
    "poly": lambda x: x**3 - 2 * x - 5,
    "sqrt": math.sqrt,
    "disc": lambda x: math.sqrt(1 - x * x),
    "mid": lambda x: x if -1 <= x <= 2 else math.sqrt(-1),
    "upto1": lambda x: x if x <= 1 else math.sqrt(-1),
    "upto2": lambda x: x if x <= 2 else math.sqrt(-1),
    "sqm1": lambda x: (x - 1) ** 2,
    "sqm1p": lambda x: (x - 1) ** 2 + 1e-3,
    "sqm2": lambda x: (x - 2) ** 2,
    "nsqm1": lambda x: -((x - 1) ** 2),
}


def defined(names, x):
    try:
        for name in names:
            FUNCTIONS[name](x)
    except (ValueError, ZeroDivisionError):
        return False
    return True


def text(x):
    return repr(float(x))


def sign(name, lo, hi, xtol):
    root = optimize.bisect(FUNCTIONS[name], lo, hi, xtol=1e-15)
    return "sign %s %s %s %s %s" % (name, lo, hi, xtol, text(root))


def edge(names, lo, hi, xtol):
    indicator = lambda x: 1.0 if defined(names, x) else -1.0
    at = optimize.bisect(indicator, lo, hi, xtol=1e-15)
    kind = "edge" if len(names) == 1 else "edge2"
    return "%s %s %s %s %s %s" % (kind, " ".join(names), lo, hi, xtol, text(at))


def extremum(kind, name, lo, hi, xtol):
    f = FUNCTIONS[name]
    g = (lambda x: -f(x)) if kind == "max" else f
    x = optimize.golden(g, brack=(lo, 0.5 * (lo + hi), hi), tol=1e-12)
    assert lo < x < hi
    return "%s %s %s %s %s %s" % (kind, name, lo, hi, xtol, text(x))


def touch(name, lo, hi, xtol, s):
    f = FUNCTIONS[name]
    x, value, _ = optimize.golden(lambda x: -s * f(x), brack=(lo, 0.5 * (lo + hi), hi),
                                  tol=1e-12, full_output=True)
    result = 2 if -value > -1e-10 else 1
    return "touch %s %s %s %s %d %d" % (name, lo, hi, xtol, s, result)


def main():
    lines = [
        sign("sin", 3, 4, "1e-12"),
        sign("cos", 1, 2, "1e-12"),
        sign("poly", 2, 3, "1e-12"),
        sign("ln", 0.5, 3, "1e-12"),
        sign("poly", -1, 5, "1e-6"),
        edge(["sqrt"], -1, 2, "1e-8"),
        edge(["disc"], 0.5, 3, "1e-8"),
        edge(["disc"], -3, 0, "1e-8"),
        edge(["ln"], -2, 1, "1e-8"),
        edge(["mid"], -5, 0, "1e-6"),
        edge(["mid"], 0, 7, "1e-6"),
        edge(["upto1", "upto2"], 0, 3, "1e-8"),
        edge(["upto2", "upto1"], 0, 3, "1e-8"),
        edge(["sqrt", "disc"], -2, 0.5, "1e-8"),
        extremum("max", "sin", 0, 3, "1e-6"),
        extremum("max", "cos", -1, 2, "1e-6"),
        extremum("max", "disc", -0.9, 0.7, "1e-6"),
        extremum("min", "sqm1", -2, 3, "1e-6"),
        extremum("min", "poly", 0, 2, "1e-6"),
        extremum("max", "poly", -2, 0, "1e-6"),
        touch("sqm1", 0, 3, "1e-8", -1),
        touch("sqm1p", 0, 3, "1e-8", -1),
        touch("sqm2", 1, 2.5, "1e-8", -1),
        touch("nsqm1", -1, 2, "1e-8", 1),
    ]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
