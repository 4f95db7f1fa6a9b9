#!/usr/bin/env python3
"""The reference of BM_SolveEquation/<n> in bench/algebra/solve/num_solve.cpp:
sympy's solveset over the reals timed on the equations ("E|" lines) of
tests/data/solve_cases.txt, numbered as the benchmark numbers them.

Each equation is parsed once (outside the timing); solveset then runs
repeatedly for at least 0.2 s (once at least), with sympy's cache cleared
before every call so that a repeat is not a cache hit, and the mean time
per call is printed in microseconds with the kind of answer:
    <n> <microseconds> <answer type>  <equation>

Run (needs python3-sympy):
    python3 tools/bench_sympy_solveset.py [tests/data/solve_cases.txt]
"""
import pathlib
import re
import sys
import time

import sympy
from sympy.core.cache import clear_cache

TABLE = pathlib.Path(__file__).resolve().parent.parent / "tests/data/solve_cases.txt"


def python_text(expr):
    # Implied products (2x, 3e^x) and powers, in Python's spelling.
    expr = re.sub(r"(\d)([a-z(])", r"\1*\2", expr)
    return expr.replace("^", "**")


def main():
    path = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else TABLE
    x = sympy.Symbol("x", real=True)
    names = {"x": x, "e": sympy.E, "ln": sympy.log, "abs": sympy.Abs}
    lines = [line for line in path.read_text().split("\n") if line.startswith("E|")]
    for n, line in enumerate(lines):
        typed = line.split("|")[1]
        left, right = python_text(typed).split("=")
        eq = sympy.Eq(sympy.sympify(left, locals=names), sympy.sympify(right, locals=names))
        calls, start = 0, time.perf_counter()
        while True:
            clear_cache()
            answer = sympy.solveset(eq, x, domain=sympy.S.Reals)
            calls += 1
            elapsed = time.perf_counter() - start
            if elapsed >= 0.2:
                break
        print(f"{n:3d} {elapsed / calls * 1e6:10.1f} {type(answer).__name__:16s} {typed}", flush=True)


if __name__ == "__main__":
    main()
