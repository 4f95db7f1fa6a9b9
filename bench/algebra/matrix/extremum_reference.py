#!/usr/bin/python3
"""Times the references of bench_extremum: one line "name seconds" each.
Without scipy (or sympy) the lines that need it are missing.

search: scipy's bounded minimize_scalar on x^4 - 3x^3 + 2 over [-1000, 1000]
plus a grid of the same size as the handheld's passes (three grids of 2001,
1257 and 201 points); exact: sympy's minimum of the degree-6 polynomial."""

import time

try:
    import numpy as np
    from scipy.optimize import minimize_scalar

    f = lambda t: t**4 - 3 * t**3 + 2  # noqa: E731
    start = time.perf_counter()
    for lo, hi, n in ((-10, 10, 201), (-2 * np.pi, 2 * np.pi, 1257), (-1000, 1000, 2001)):
        t = np.linspace(lo, hi, n)
        i = int(np.argmin([f(v) for v in t]))
        minimize_scalar(f, bounds=(t[max(i - 1, 0)], t[min(i + 1, n - 1)]), method="bounded",
                        options={"xatol": 1e-9})
    print("search", time.perf_counter() - start)
except ImportError:
    pass

try:
    import sympy

    x = sympy.Symbol("x", real=True)
    start = time.perf_counter()
    sympy.minimum(x**6 - 3 * x**4 + x**2 - x, x)
    print("exact", time.perf_counter() - start)
except ImportError:
    pass
