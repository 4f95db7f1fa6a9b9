#!/usr/bin/env python3
"""Times mpmath on the equations of the numeric solver's benchmark
(tests/data/num_solve_bench_cases.txt, "EXPRESSION|LOWER|UPPER", the
expression meaning = 0 in x), over the same brackets: every sign change
found on 2000 equal steps is refined by findroot (Anderson's method on the
bracket), at mpmath's default 15 digits. Prints one line a case, the number
of roots and the milliseconds, to set beside BM_NumSolve/<n> of
bench/algebra/solve/num_solve.cpp.

Run: python3 tools/bench_mpmath_num_solve.py
"""
import pathlib
import re
import time

import mpmath

TABLE = pathlib.Path(__file__).resolve().parent.parent / "tests/data/num_solve_bench_cases.txt"
STEPS = 2000


def python_text(expr):
    # Implied products (2x, 0.001x) and powers, in Python's spelling.
    expr = re.sub(r"(\d)([a-z(])", r"\1*\2", expr)
    return expr.replace("^", "**")


def roots(f, lo, hi):
    found = []
    step = (hi - lo) / STEPS
    a, fa = lo, f(lo)
    for k in range(1, STEPS + 1):
        b = lo + k * step
        fb = f(b)
        if fa == 0:
            found.append(a)
        elif fa * fb < 0:
            found.append(mpmath.findroot(f, (a, b), solver="anderson"))
        a, fa = b, fb
    return found


def main():
    names = {"sin": mpmath.sin, "cos": mpmath.cos, "ln": mpmath.log, "abs": abs}
    for n, line in enumerate(TABLE.read_text().split("\n")):
        if not line:
            continue
        expr, lo, hi = line.split("|")
        code = compile(python_text(expr), expr, "eval")

        def f(x, code=code):
            return eval(code, {**names, "x": mpmath.mpf(x)})

        start = time.perf_counter()
        found = roots(f, mpmath.mpf(lo), mpmath.mpf(hi))
        ms = (time.perf_counter() - start) * 1000
        print(f"{n:2d} {len(found):2d} roots {ms:9.2f} ms  {expr}")


if __name__ == "__main__":
    main()
