#!/usr/bin/python3
"""Reference solution curves for the DiffEq curve tracer.

Made with scipy's solve_ivp (DOP853, rtol 1e-12, atol 1e-12, dense output) where
no closed form is used, and with the closed forms e^x, x - 1 + 2e^(-x),
e^(-x^2) and the circle of radius 5 otherwise. Each problem is sampled densely
over the standard view [-10, 10] x [-10, 10] (samples leave it by at most a
little, so a segment leaving the view is covered) as points in the
coordinates of the two plotted variables.

Run: /usr/bin/python3 tools/gen_deq_curve_cases.py > tests/data/deq_curve_cases.txt
     /usr/bin/python3 tools/gen_deq_curve_cases.py --compare tests/data/deq_curve_cases.txt

Format: a line "problem NAME KIND | VARIABLES | RHS1 ; RHS2 | START | T0 T1"
(KIND 1: y' = f(x, y) plotted as (x, y) and traced across the view both
ways; KIND 2: x' = f(t, x, y), y' = g(t, x, y) plotted as (x, y) and traced
from t = T0 to T1; START the initial values in state order), then the
reference points "x y", one a line, then "end".
"""
import math
import sys

import numpy as np
from scipy.integrate import solve_ivp

LIMIT = 12.0  # how far past the view the samples go


def inside(x, y):
    return abs(x) <= LIMIT and abs(y) <= LIMIT


def closed_form(f):
    xs = np.arange(-10.0, 10.0 + 1e-9, 0.01)
    return [(x, f(x)) for x in xs if inside(x, f(x)) or abs(f(x)) < 1e3]


def scalar(rhs, x0, y0):
    points = []
    for end in (-10.0, 10.0):
        def blow(t, y):
            return abs(y[0]) - 1e3
        blow.terminal = True
        sol = solve_ivp(lambda t, y: [rhs(t, y[0])], (x0, end), [y0], method="DOP853",
                        rtol=1e-12, atol=1e-12, dense_output=True, events=blow)
        last = sol.t[-1]
        ts = np.linspace(x0, last, int(abs(last - x0) / 0.005) + 2)
        ys = sol.sol(ts)[0]
        part = list(zip(ts, ys))
        points = list(reversed(part)) + points[1:] if end < 0 else points + part[1:]
    return points


def system(rhs, t0, t1, start):
    sol = solve_ivp(rhs, (t0, t1), start, method="DOP853", rtol=1e-12, atol=1e-12,
                    dense_output=True)
    ts = np.linspace(t0, t1, int((t1 - t0) / 0.01) + 2)
    xs, ys = sol.sol(ts)
    return list(zip(xs, ys))


PROBLEMS = [
    ("exp", 1, "x y", "y", "0 1", "-10 10",
     lambda: closed_form(math.exp)),
    ("linear", 1, "x y", "x-y", "0 1", "-10 10",
     lambda: closed_form(lambda x: x - 1 + 2 * math.exp(-x))),
    ("gauss", 1, "x y", "-2*x*y", "0 1", "-10 10",
     lambda: closed_form(lambda x: math.exp(-x * x))),
    ("riccati", 1, "x y", "x^2+y^2", "0 0", "-10 10",
     lambda: scalar(lambda x, y: x * x + y * y, 0.0, 0.0)),
    ("circle", 2, "t x y", "y ; -x", "0 5 0", "0 7",
     lambda: [(5 * math.cos(t), -5 * math.sin(t)) for t in np.linspace(0, 7, 1401)]),
    ("lotka", 2, "t x y", "x-0.5*x*y ; -y+0.25*x*y", "0 2 1", "0 10",
     lambda: system(lambda t, v: [v[0] - 0.5 * v[0] * v[1], -v[1] + 0.25 * v[0] * v[1]],
                    0.0, 10.0, [2.0, 1.0])),
]


def table():
    out = []
    for name, kind, variables, rhs, start, span, make in PROBLEMS:
        out.append(f"problem {name} {kind} | {variables} | {rhs} | {start} | {span}")
        for x, y in make():
            if abs(x) <= 1e3 and abs(y) <= 1e3:
                out.append(f"{x:.15g} {y:.15g}")
        out.append("end")
    return "\n".join(out) + "\n"


def main():
    text = table()
    if len(sys.argv) == 3 and sys.argv[1] == "--compare":
        with open(sys.argv[2], encoding="ascii") as f:
            if f.read() != text:
                print("deq_curve_cases.txt is not what the script makes")
                return 1
        return 0
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
