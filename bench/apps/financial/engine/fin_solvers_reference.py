#!/usr/bin/env python3
"""The reference of bench_fin_solvers: the same three computations in Python's
decimal module with 15 significant digits, the precision of the engine's reals.

  rate    the I% of a 30-year loan (n 360, PV 200000, PMT -1199.1, FV 0,
          P/Y = C/Y = 12) by Newton steps on the balance from the same start
  irr     the IRR of 80 cash flows (-5000, then 79 flows of 60 to 139)
  sumint  the interest paid over payments 1 to 9999 of a loan of 1000000 at
          0.6 % (P/Y = C/Y = 12, PMT -503.39)

Prints one line per computation: <name> <microseconds per call> <answer>.
Run: python3 bench/apps/financial/engine/fin_solvers_reference.py
"""
import time
from decimal import Decimal as D, getcontext

getcontext().prec = 15
ONE = D(1)


def pw(base, e):
    return (e * base.ln()).exp()


def rate():
    n, pv, pmt = D(360), D(200000), D("-1199.1")
    i = -(n * pmt + pv) / (pv * n)  # the engine's starting rate (FV zero)
    for _ in range(255):
        v = pw(ONE + i, -n)
        w = (ONE - v) / i
        b = pv + pmt * w
        dw = (n * v / (ONE + i) - w) / i
        nxt = i - b / (pmt * dw)
        if abs((i - nxt) / nxt) <= D("1e-9"):
            return nxt * 1200
        i = nxt
    raise RuntimeError("no convergence")


FLOWS = [D(-5000)] + [D(60 + k) for k in range(79)]


def irr():
    i = D(0)
    for _ in range(255):
        s = D(0)
        slope = D(0)
        for k, cf in enumerate(FLOWS):
            d = pw(ONE + i, D(-k)) if i else ONE
            s += cf * d
            slope -= k * cf * d / (ONE + i)
        nxt = i - s / slope
        if abs((i - nxt) / nxt) <= D("1e-9"):
            return nxt * 100
        i = nxt
    raise RuntimeError("no convergence")


def sumint():
    i, b, pmt = D("0.0005"), D(1000000), D("-503.39")
    total = D(0)
    for _ in range(9999):
        part = -abs(b * i)
        total += part
        b += b * i + pmt
    return total


def main():
    for name, f in (("rate", rate), ("irr", irr), ("sumint", sumint)):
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
