#!/usr/bin/env python3
"""The reference of bench/algebra/calculus/integrate.cpp: sympy's integrate
timed on the integrands of tests/data/integral_bench_cases.txt (made by
tools/gen_integral_bench_cases.py), numbered as the benchmark numbers them.

Each integrand is parsed once (outside the timing) from its common syntax;
integrate is then run repeatedly for at least 0.2 s of its own time, sympy's
cache cleared before each call (outside the timing) so that every call
integrates afresh, as the benchmark's calls do, and the mean time per call
printed in microseconds, with the ratio to the handheld's time when a
benchmark output (Google Benchmark's console or JSON format) is given:
    <n> <microseconds> [<handheld microseconds> <handheld/sympy>] <integrand>

Run (needs Debian's python3-sympy):
    build/release/bench/tl_algebra_benchmarks --benchmark_filter='^BM_(Giac)?Integrate/' --benchmark_format=json > /tmp/integrate.json
    python3 tools/bench_sympy_integrate.py [tests/data/integral_bench_cases.txt] [/tmp/integrate.json]
"""

import json
import os
import sys
import time

import sympy
from sympy.core.cache import clear_cache

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_simplify_cases import to_sympy  # noqa: E402


def handheld_times(path):
    """BM_Integrate/<n> times in microseconds from a JSON benchmark output."""
    if not path:
        return {}
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data.get("benchmarks", []):
        name = b["name"]
        if name.startswith("BM_Integrate/"):
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
            times[int(name.split("/")[1])] = b["real_time"] * scale
    return times


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "tests/data/integral_bench_cases.txt"
    ours = handheld_times(sys.argv[2] if len(sys.argv) > 2 else None)
    x = sympy.Symbol("x")
    print(f"# sympy {sympy.__version__}", flush=True)
    n = 0
    with open(path) as f:
        for line in f:
            if not line.startswith("B|"):
                continue
            _, typed, text = line.rstrip("\n").split("|")
            e = sympy.sympify(to_sympy(text), locals={"x": x})
            calls, elapsed = 0, 0.0
            while elapsed < 0.2:
                clear_cache()
                start = time.perf_counter()
                sympy.integrate(e, x)
                elapsed += time.perf_counter() - start
                calls += 1
            mean = elapsed / calls * 1e6
            ratio = f" {ours[n]:.1f} {ours[n] / mean:.4f}" if n in ours else ""
            print(f"{n} {mean:.1f}{ratio} {text}", flush=True)
            n += 1


if __name__ == "__main__":
    main()
