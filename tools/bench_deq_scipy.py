#!/usr/bin/python3
"""The reference beside bench_deq_solve: scipy's solve_ivp (RK45) on
y' = x - y through (0, 1), both ways across [-10, 10], with the relative
tolerance the DiffEq tracer derives for a 159-pixel canvas over that view
(one tenth of a pixel's diagonal, about 0.0178), and the tracer's first step
and step limit (1/18 and 5/9 of a pixel's width), so that both take about the
same steps over the same span. Prints the time per curve and per step;
bench_deq_solve's us_per_step divided by this one is our time per step as a
ratio to scipy's, and its ms_per_curve over this one the ratio for the curve.

Run: /usr/bin/python3 tools/bench_deq_scipy.py [--brief]
"""
import math
import sys
import time

from scipy.integrate import solve_ivp

WIDTH = 159
SPAN = 20
RTOL = math.sqrt(2 * (SPAN / WIDTH) ** 2) / 10
FIRST_STEP = SPAN / (2 * 9 * WIDTH)
MAX_STEP = 5 * SPAN / (9 * WIDTH)


def curve():
    steps = 0
    for end in (-10.0, 10.0):
        sol = solve_ivp(lambda x, y: x - y, (0.0, end), [1.0], method="RK45", rtol=RTOL,
                        first_step=FIRST_STEP, max_step=MAX_STEP)
        steps += len(sol.t) - 1
    return steps


def main():
    runs = 3 if "--brief" in sys.argv else 200
    steps = curve()
    start = time.perf_counter()
    for _ in range(runs):
        curve()
    seconds = (time.perf_counter() - start) / runs
    print(f"BM_ScipyRK45Curve ms_per_curve={seconds * 1e3:.3f} steps={steps} "
          f"us_per_step={seconds * 1e6 / steps:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
