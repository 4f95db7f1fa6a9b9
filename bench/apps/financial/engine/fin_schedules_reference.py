#!/usr/bin/env python3
"""The reference of bench_fin_schedules: the same two computations in Python's
decimal module with 15 significant digits, on the oracle routines of the
financial test tables (tools/gen_fin_bond_cases.py, tools/gen_fin_misc_cases.py).

  yield   the yield of a 30-period annual bond by term (RDV 100, R 5, PRC -85)
  db255   the depreciation of year 255 of a declining-balance schedule of 255
          years (I% 200, cost 1000000, salvage 0, first year 12 months)

Prints one line per computation: <name> <microseconds per call> <answer>.
Run: python3 bench/apps/financial/engine/fin_schedules_reference.py
"""
import os
import sys
import time
from decimal import Decimal as D, getcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
                                "tools"))
import gen_fin_bond_cases as bond  # noqa: E402
import gen_fin_misc_cases as misc  # noqa: E402


def bond_yield():
    return bond.solve_yield(D(100), D(5), D(-85), 30, 0, 1, 1, 0)


def db255():
    return misc.schedule(132, 255, D(200), D(1000000), D(0), 12)[-1][0]


def main():
    getcontext().prec = 15
    for name, f in (("yield", bond_yield), ("db255", db255)):
        calls, start = 0, time.perf_counter()
        while True:
            answer = f()
            calls += 1
            elapsed = time.perf_counter() - start
            if elapsed >= 0.2:
                break
        print(name, "%.3f" % (elapsed / calls * 1e6), answer)


if __name__ == "__main__":
    main()
