#!/usr/bin/python3
"""Reference table for one embedded Runge-Kutta step of the DiffEq solver.

Made with python3-mpmath at 30 significant digits, the tableau built from its
exact fractions. For each problem and start (x, y, h) the script writes the
fifth-order solution yout, the fifth-order weighted slope and the error
estimate yerr (fifth minus fourth order), and whether the step is rejected by
the stage-slope test (some component's slopes k1, k3, k4, k6 change sign while
one of them exceeds 1 in magnitude).

Run: /usr/bin/python3 tools/gen_deq_step_cases.py > tests/data/deq_step_cases.txt
     /usr/bin/python3 tools/gen_deq_step_cases.py --compare tests/data/deq_step_cases.txt

Line format (fields split by " | "):
  name | variables | rhs1 ; rhs2 | x h y1 y2 | rejected | yout.. | slope.. | yerr..
The right-hand sides are typed as on the handheld; the first variable is the
independent one.
"""
import sys
from fractions import Fraction as F

import mpmath
from mpmath import mpf

mpmath.mp.dps = 30

C = [None, F(0), F(1, 5), F(3, 10), F(3, 5), F(1), F(7, 8)]
B = {
    2: [F(1, 5)],
    3: [F(3, 40), F(9, 40)],
    4: [F(3, 10), F(-9, 10), F(6, 5)],
    5: [F(-11, 54), F(5, 2), F(-70, 27), F(35, 27)],
    6: [F(1631, 55296), F(175, 512), F(575, 13824), F(44275, 110592), F(253, 4096)],
}
W = [F(37, 378), F(0), F(250, 621), F(125, 594), F(0), F(512, 1771)]
WSTAR = [F(2825, 27648), F(0), F(18575, 48384), F(13525, 55296), F(277, 14336), F(1, 4)]
E = [w - s for w, s in zip(W, WSTAR)]


def m(fr):
    return mpf(fr.numerator) / mpf(fr.denominator)


# name, variable names, typed right-hand sides, python right-hand side f(x, ys)
PROBLEMS = {
    "one": (["x", "y"], ["1"], lambda x, y: [mpf(1)]),
    "exp": (["x", "y"], ["y"], lambda x, y: [y[0]]),
    "lin": (["x", "y"], ["x-y"], lambda x, y: [x - y[0]]),
    "gauss": (["x", "y"], ["-2*x*y"], lambda x, y: [-2 * x * y[0]]),
    "cos": (["x", "y"], ["cos(x)"], lambda x, y: [mpmath.cos(x)]),
    "osc": (["t", "x", "y"], ["y", "-x"], lambda t, y: [y[1], -y[0]]),
}

# problem, x, h, y values (decimal strings, read exactly)
CASES = [
    ("one", "0", "1", ["0"]),
    ("one", "2.5", "-0.3", ["7"]),
    ("exp", "0", "0.1", ["1"]),
    ("exp", "1", "0.25", ["2.718281828459045"]),
    ("exp", "0", "-0.5", ["1"]),
    ("lin", "0", "0.2", ["1"]),
    ("lin", "-3", "0.05", ["2"]),
    ("lin", "1.5", "-0.4", ["0.25"]),
    ("gauss", "0.1", "0.1", ["1"]),
    ("gauss", "-0.5", "0.2", ["0.7788007830714049"]),
    ("gauss", "1", "0.3", ["0.36787944117144233"]),
    ("gauss", "-1", "2.5", ["0.36787944117144233"]),
    ("cos", "0", "0.1", ["0"]),
    ("cos", "1", "0.5", ["0.8414709848078965"]),
    ("cos", "1.5", "0.2", ["0"]),
    ("osc", "0", "0.1", ["1", "0"]),
    ("osc", "0", "0.3", ["0.6", "0.8"]),
    ("osc", "2", "-0.25", ["-0.416", "-0.909"]),
    ("osc", "0", "0.5", ["-0.2", "3"]),
]


def sign(v):
    return (v > 0) - (v < 0)


def step(name, x, h, y):
    _, _, f = PROBLEMS[name]
    n = len(y)
    k = [None, f(x, y)]
    for s in range(2, 7):
        ytemp = [y[i] + h * sum(m(B[s][j]) * k[j + 1][i] for j in range(s - 1)) for i in range(n)]
        k.append(f(x + m(C[s]) * h, ytemp))
    slope = [sum(m(W[j]) * k[j + 1][i] for j in range(6)) for i in range(n)]
    yout = [y[i] + h * slope[i] for i in range(n)]
    yerr = [h * sum(m(E[j]) * k[j + 1][i] for j in range(6)) for i in range(n)]
    rejected = 0
    for i in range(n):
        stages = [k[1][i], k[3][i], k[4][i], k[6][i]]
        lo, hi = min(stages), max(stages)
        if sign(lo) != sign(hi) and not (abs(lo) <= 1 and abs(hi) <= 1):
            rejected = 1
    return rejected, yout, slope, yerr


def fmt(v):
    return mpmath.nstr(v, 25, min_fixed=-5, max_fixed=5)


def table():
    lines = []
    for name, xs, hs, ys in CASES:
        names, rhs, _ = PROBLEMS[name]
        rejected, yout, slope, yerr = step(name, mpf(xs), mpf(hs), [mpf(v) for v in ys])
        fields = [
            name,
            " ".join(names),
            " ; ".join(rhs),
            " ".join([xs, hs] + ys),
            str(rejected),
            " ".join(fmt(v) for v in yout),
            " ".join(fmt(v) for v in slope),
            " ".join(fmt(v) for v in yerr),
        ]
        lines.append(" | ".join(fields))
    return "\n".join(lines) + "\n"


def main():
    text = table()
    if len(sys.argv) == 3 and sys.argv[1] == "--compare":
        with open(sys.argv[2], encoding="ascii") as f:
            if f.read() != text:
                print("deq_step_cases.txt is not what the script makes")
                return 1
        return 0
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
