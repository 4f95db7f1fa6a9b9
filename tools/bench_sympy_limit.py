#!/usr/bin/env python3
"""The reference of bench/algebra/calculus/limit.cpp: sympy's limit timed on
the limits of tests/data/limit_cases.txt, numbered as the benchmark numbers
them.

Each case is parsed once (outside the timing) from its typed text; limit is
then run repeatedly for at least 0.2 s of its own time, sympy's cache cleared
before each call (outside the timing) so that every call computes the limit
afresh, as the benchmark's calls do, and the mean time per call printed in
microseconds:
    <n> <microseconds> <typed call>

Run (needs Debian's python3-sympy):
    python3 tools/bench_sympy_limit.py [tests/data/limit_cases.txt]
"""

import sys
import time

import sympy
from sympy.core.cache import clear_cache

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
            calls, elapsed = 0, 0.0
            while elapsed < 0.2:
                clear_cache()
                start = time.perf_counter()
                sympy.limit(e, x, p, side)
                elapsed += time.perf_counter() - start
                calls += 1
            print(f"{n} {elapsed / calls * 1e6:.1f} lim({expr},x,{point},{direction})", flush=True)
            n += 1


if __name__ == "__main__":
    main()
