#!/usr/bin/python3
"""Times mpmath's quad on the integrands of bench_num_integrate: one line
"name seconds" each. Without mpmath nothing is printed."""

import time

try:
    import mpmath as mp
except ImportError:
    raise SystemExit(0)

mp.mp.dps = 15
CASES = {
    "step_cap": (lambda x: mp.sin(x ** 3), [0, 300]),
    "depth_cap": (lambda x: (abs(x - mp.mpf("0.3")) + mp.mpf("1e-30")) ** -0.5, [0, 1]),
}

for name, (f, interval) in CASES.items():
    start = time.perf_counter()
    mp.quad(f, interval)
    print(name, time.perf_counter() - start)
