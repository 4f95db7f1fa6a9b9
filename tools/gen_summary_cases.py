#!/usr/bin/env python3
"""The summary table's oracle: for a few functions of x, the critical
points the summary finds with the automatic range (the real zeros of f',
and the real zeros of f's denominator where f is undefined), sorted, and
the range ends p and q that frame them (one point: 7.7 either side; more:
one mean spacing beyond the first and the last).

How the values are made, independently of the C++ code: sympy's
solve(diff(f, x)) and solve(denom(together(f))), real solutions only,
evaluated to 20 digits. A function with no point has "none": the summary
answers "Can't Solve!" for it with the automatic range.

Lines (tab separated; FUNC as typed on the handheld):
    FUNC  POINTS (comma separated, or none)  P  Q

Rerun (deterministic; needs sympy, so the table is committed):
    /usr/bin/python3 tools/gen_summary_cases.py > tests/data/graph/summary_cases.txt
"""
import sympy as sp

x = sp.symbols("x", real=True)
FUNCTIONS = ["x^2", "x^3-3x", "x^4-2x^2", "1/x", "x/(x^2+1)", "(x^2+1)/x", "2x+1", "x^3"]


def parse(text):
    return sp.sympify(text.replace("^", "**").replace("3x", "3*x").replace("2x", "2*x"), locals={"x": x})


print("# FUNC\tPOINTS\tP\tQ")
for text in FUNCTIONS:
    f = parse(text)
    points = set(sp.solve(sp.diff(f, x), x))
    points |= set(sp.solve(sp.denom(sp.together(f)), x))
    values = sorted(float(sp.N(p, 20)) for p in points if p.is_real)
    if not values:
        print("%s\tnone\t-\t-" % text)
        continue
    if len(values) == 1:
        p, q = values[0] - 7.7, values[0] + 7.7
    else:
        d = (values[-1] - values[0]) / (len(values) - 1)
        p, q = values[0] - d, values[-1] + d
    print("%s\t%s\t%.15g\t%.15g" % (text, ",".join("%.15g" % v for v in values), p, q))
