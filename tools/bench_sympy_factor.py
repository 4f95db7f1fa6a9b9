#!/usr/bin/env python3
"""The reference of bench/algebra/solve/factor.cpp: sympy's factor_list timed
on the polynomials of tests/data/factor_bench_cases.txt, numbered as the
benchmark numbers them.

Each polynomial is parsed once (outside the timing); factor_list then runs
repeatedly for at least 0.2 s (once at least) and the mean time per call is
printed in microseconds:
    <n> <microseconds>

Run (needs python3-sympy):
    python3 tools/bench_sympy_factor.py [tests/data/factor_bench_cases.txt]
"""

import sys
import time

import sympy


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "tests/data/factor_bench_cases.txt"
    x, y = sympy.symbols("x y")
    with open(path) as f:
        lines = [line.strip() for line in f if line.strip()]
    for n, text in enumerate(lines):
        e = sympy.sympify(text.replace("^", "**"), locals={"x": x, "y": y})
        calls, start = 0, time.perf_counter()
        while True:
            sympy.factor_list(e)
            calls += 1
            elapsed = time.perf_counter() - start
            if elapsed >= 0.2:
                break
        print(f"{n} {elapsed / calls * 1e6:.1f}", flush=True)


if __name__ == "__main__":
    main()
