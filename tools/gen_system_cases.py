#!/usr/bin/env python3
"""Nonlinear systems of two and three equations for the elimination solver,
with their real solutions.

How the expected values are made, independently of the C++ code: sympy
(python3-sympy; its version is in the first line of the table) solves each
system with solve(dict=True); the solutions whose values are all real are
kept, at 15 significant digits. Systems whose solution set is not finite
(a value missing from a solution) are left out, and so are the few that
sympy does not solve within 20 seconds. The systems come from fixed
families with small integer coefficients drawn by a seeded generator, so the
table is the same on every run.

tests/data/system_cases.txt, one system a line, fields joined by "|":
    EQUATIONS|VARIABLES|SOLUTIONS
The equations (each meaning = 0) in typed text joined by ";" ("*" the
multiplication sign), the variables joined by ","; SOLUTIONS the real
solutions joined by ";", each the values in variable order joined by ",",
or "-" for none. The test approximates solve's answer and compares the
solutions as sets to 8 digits.

Rerun (the output is deterministic):
    python3 tools/gen_system_cases.py
"""
import pathlib
import random
import signal

import mpmath
import sympy as sp

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests/data/system_cases.txt"
x, y, z = sp.symbols("x y z")
rng = random.Random(20261216)


def nz(lo, hi):
    while True:
        v = rng.randint(lo, hi)
        if v:
            return v


def two_var():
    a, b, c, d, e = (nz(-3, 3) for _ in range(5))
    p, q, r = rng.randint(-4, 4), rng.randint(-4, 4), nz(1, 9)
    forms = [
        [x * y - p, x + y - q],
        [x * y + a * x - b * y - c, x + d * y - e],
        [x ** 2 + y ** 2 - r, a * x + b * y - p],
        [x * y - p, x ** 2 + a * x * y + q],
        [x ** 2 - a * y - p, y ** 2 - b * x - q],
        [x ** 2 + a * y - p, x ** 2 + b * y - q],
        [x * y + a * x + b, x ** 2 - r],
        [x ** 2 * y - p, x + a * y - q],
        [a * x ** 2 + b * y ** 2 - p, c * x ** 2 - d * y ** 2 - q],
        [x * y - p, y ** 2 + a * x - q],
    ]
    return rng.choice(forms), [x, y]


def three_var():
    a, b, c = (nz(-3, 3) for _ in range(3))
    p, q, r = rng.randint(-4, 4), rng.randint(-4, 4), nz(-4, 4)
    forms = [
        [x + y * z - p, x + y - q, x * z + r],
        [x * y * z - r, x + y + z - p, x - y - q],
        [x * y - p, y * z - r, x + a * z - q],
        [x * y * z + r, x + a * y - p, y - z - q],
        [x + y + z - p, x * y + y * z + x * z - q, x * y * z - r],
        [x * y + z - p, x - a * y - q, z - b * x - r],
        [x ** 2 + y - p, y * z - r, x + z - q],
        [x * z - r, y + b * z - p, x + y + c - q],
    ]
    return rng.choice(forms), [x, y, z]


def typed(e):
    return sp.sstr(sp.expand(e)).replace("**", "^").replace(" ", "")


def fmt(v):
    return mpmath.nstr(mpmath.mpf(str(sp.N(v, 30))), 15, strip_zeros=True)


def on_alarm(signum, frame):
    raise TimeoutError


def real_solutions(eqs, vars_):
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(20)
    try:
        sols = sp.solve(eqs, vars_, dict=True)
        return real_of(sols, vars_)
    except TimeoutError:
        return None
    finally:
        signal.alarm(0)


def real_of(sols, vars_):
    out = []
    for s in sols:
        if any(v not in s for v in vars_):
            return None
        vals = [sp.N(s[v], 30) for v in vars_]
        if any(val.free_symbols for val in vals):
            return None
        if all(abs(sp.im(val)) < 1e-25 for val in vals):
            out.append(",".join(fmt(sp.re(val)) for val in vals))
    return sorted(set(out))


def main():
    lines = [f"# sympy {sp.__version__}, mpmath {mpmath.__version__}"]
    seen = set()
    made = {2: 0, 3: 0}
    want = {2: 200, 3: 124}
    while made[2] < want[2] or made[3] < want[3]:
        n = 2 if made[2] < want[2] else 3
        eqs, vars_ = two_var() if n == 2 else three_var()
        texts = ";".join(typed(e) for e in eqs)
        if texts in seen or any(sp.expand(e).is_number for e in eqs):
            continue
        seen.add(texts)
        sols = real_solutions(eqs, vars_)
        if sols is None:
            continue
        made[n] += 1
        names = ",".join(str(v) for v in vars_)
        lines.append(f"{texts}|{names}|{';'.join(sols) or '-'}")
    OUT.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
