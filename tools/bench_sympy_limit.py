#!/usr/bin/env python3
"""The reference of bench/algebra/calculus/limit.cpp: sympy's limit timed on
the limits of tests/data/limit_cases.txt, numbered as the benchmark numbers
them.

Each case is parsed once (outside the timing) from its typed text; limit is
then run repeatedly for at least 0.2 s and the mean time per call printed in
microseconds:
    <n> <microseconds> <typed call>

Run (needs Debian's python3-sympy):
    python3 tools/bench_sympy_limit.py [tests/data/limit_cases.txt]
"""

import sys
import time

import sympy

TYPED = [
    ("tan{EDFC}", "atan"), ("{EE92}", "*"), ("{EE50}", "sqrt"), ("{EE02}", "E"),
    ("{EE05}", "oo"), ("^", "**"), ("ln(", "log("), ("abs(", "Abs("),
]


def to_sympy(typed):
    text = typed
    for a, b in TYPED:
        text = text.replace(a, b)
    return sympy.sympify(text, locals={"x": sympy.Symbol("x")})


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "tests/data/limit_cases.txt"
    x = sympy.Symbol("x")
    n = 0
    with open(path) as f:
        for line in f:
            if not line.startswith("L|"):
                continue
            _, expr, point, direction, _ = line.rstrip("\n").split("|")
            e, p = to_sympy(expr), to_sympy(point)
            side = {"0": "+-", "1": "+", "-1": "-"}[direction]
            if side == "+-" and p in (sympy.oo, -sympy.oo):
                side = "+"
            calls, start = 0, time.perf_counter()
            while True:
                sympy.limit(e, x, p, side)
                calls += 1
                elapsed = time.perf_counter() - start
                if elapsed >= 0.2:
                    break
            print(f"{n} {elapsed / calls * 1e6:.1f} lim({expr},x,{point},{direction})", flush=True)
            n += 1


if __name__ == "__main__":
    main()
