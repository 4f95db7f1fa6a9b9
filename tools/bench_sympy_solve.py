#!/usr/bin/env python3
"""The reference of bench/algebra/solve/poly_roots.cpp's solve timings:
sympy's solve timed on the equations of tests/data/solve_bench_cases.txt,
numbered as the benchmark numbers them (BM_Solve/<n>).

Each equation is parsed once (outside the timing); solve then runs
repeatedly for at least 0.2 s (once at least) and the mean time per call is
printed in microseconds:
    <n> <microseconds>

Run (needs python3-sympy):
    python3 tools/bench_sympy_solve.py [tests/data/solve_bench_cases.txt]
"""

import sys
import time

import sympy


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "tests/data/solve_bench_cases.txt"
    x = sympy.symbols("x")
    with open(path) as f:
        lines = [line.strip() for line in f if line.strip()]
    for n, text in enumerate(lines):
        left, right = text.replace("^", "**").split("=")
        e = sympy.Eq(sympy.sympify(left, locals={"x": x}), sympy.sympify(right, locals={"x": x}))
        calls, start = 0, time.perf_counter()
        while True:
            sympy.solve(e, x)
            calls += 1
            elapsed = time.perf_counter() - start
            if elapsed >= 0.2:
                break
        print(f"{n} {elapsed / calls * 1e6:.1f}", flush=True)


if __name__ == "__main__":
    main()
