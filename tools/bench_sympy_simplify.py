#!/usr/bin/env python3
"""The reference of bench/algebra/solve/simplify.cpp: sympy's simplify timed
on the simplify cases of tests/data/simplify_cases.txt, numbered as the
benchmark numbers them.

Each input is parsed once (outside the timing) from the common syntax of
tools/gen_simplify_cases.py, read back from the typed text of the table;
simplify is then run repeatedly for at least 0.2 s and the mean time per call
printed in microseconds:
    <n> <microseconds> <typed text>

Run (needs Debian's python3-sympy):
    python3 tools/bench_sympy_simplify.py [tests/data/simplify_cases.txt]
"""

import sys
import time

import sympy

TYPED = [
    ("sinh{EDFC}", "asinh"), ("tanh{EDFC}", "atanh"), ("sin{EDFC}", "asin"),
    ("cos{EDFC}", "acos"), ("tan{EDFC}", "atan"), ("{EE92}", "*"), ("{EE50}", "sqrt"),
    ("{EE02}", "E"), ("{EE04}", "pi"), ("^", "**"), ("ln(", "LN("), ("log(", "LOG10("),
]


def to_sympy(typed):
    text = typed
    for a, b in TYPED:
        text = text.replace(a, b)
    x, y = sympy.symbols("x y", positive=True)
    return sympy.sympify(text, locals={"x": x, "y": y, "LN": sympy.log,
                                       "LOG10": lambda t: sympy.log(t, 10)})


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "tests/data/simplify_cases.txt"
    inputs = []
    with open(path) as f:
        for line in f:
            if line.startswith("S|"):
                typed = line.split("|")[1]
                if not inputs or inputs[-1] != typed:
                    inputs.append(typed)
    for n, typed in enumerate(inputs):
        e = to_sympy(typed)
        calls, start = 0, time.perf_counter()
        while True:
            sympy.simplify(e)
            calls += 1
            elapsed = time.perf_counter() - start
            if elapsed >= 0.2:
                break
        print(f"{n} {elapsed / calls * 1e6:.1f} {typed}", flush=True)


if __name__ == "__main__":
    main()
