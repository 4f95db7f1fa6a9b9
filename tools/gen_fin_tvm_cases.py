#!/usr/bin/env python3
"""Writes tests/data/fin_tvm_cases.txt: compound-interest, cash-flow and loan
schedule cases with answers computed in Python's decimal module (40 digits).

Usage: python3 tools/gen_fin_tvm_cases.py > tests/data/fin_tvm_cases.txt

The answers come from the usual closed forms of the time value of money,
written out here (fv, pv, pmt, nper with payments at the end, when = 0, or the
beginning, when = 1; npv and a Newton solve for rates and irr with the first
flow at t = 0; interest and principal parts of a payment; the balance after p
payments). A fractional n under the compound (0) and simple (1) odd-period
rules uses the balance
    PV * A + PMT * (1 + i*S) * (1 - (1+i)^-m) / i + FV * (1+i)^-m = 0
with m the whole periods, f = n - m and A = (1+i)^f or 1 + i*f; rule 2 uses the
full n. Rates are converted from P/Y payments and C/Y compoundings a year by
i = (1 + I%/(100 C/Y))^(C/Y/P/Y) - 1. Inputs have few digits so the engine
reads them exactly; answers are written with 20 significant digits, "E27"
where no answer exists.

Lines:
  tvm CODE N I% PV PMT FV P/Y C/Y WHEN ODD ANSWER   (33 n, 34 I%, 35 PV, 36 PMT, 37 FV, 38 balance)
  cf CODE I% COUNT FLOW... ANSWER                   (49 NPV, 50 IRR, 51 PBP, 52 NFV)
  am CODE PM1 PM2 P/Y C/Y WHEN I% PV PMT ANSWER      (65 BAL, 66 INT, 67 PRN, 68 SumINT, 69 SumPRN)
"""
import random
from decimal import Decimal as D, getcontext

getcontext().prec = 40
ONE = D(1)


def pw(base, e):
    """base**e for a positive base and any real e."""
    if e == 0:
        return ONE
    return (e * base.ln()).exp()


def periodic_rate(rate, py, cy):
    if py == 1 and cy == 1:
        return rate / 100
    return pw(ONE + rate / (100 * cy), D(cy) / D(py)) - ONE


def annual_rate(i, py, cy):
    return 100 * cy * (pw(ONE + i, D(py) / D(cy)) - ONE)


# --- closed forms, full n ----------------------------------------------------

def fv(r, n, pmt, pv, when):
    if r == 0:
        return -(pv + pmt * n)
    t = pw(ONE + r, n)
    return -(pv * t + pmt * (ONE + r * when) / r * (t - ONE))


def pv_(r, n, pmt, fv_, when):
    if r == 0:
        return -(fv_ + pmt * n)
    t = pw(ONE + r, n)
    return -(fv_ + pmt * (ONE + r * when) / r * (t - ONE)) / t


def pmt_(r, n, pv, fv_, when):
    if r == 0:
        return -(fv_ + pv) / n
    t = pw(ONE + r, n)
    return -(fv_ + pv * t) / ((ONE + r * when) * (t - ONE) / r)


def nper(r, pmt, pv, fv_, when):
    if r == 0:
        return -(fv_ + pv) / pmt
    z = pmt * (ONE + r * when) / r
    return ((-fv_ + z) / (pv + z)).ln() / (ONE + r).ln()


# --- the odd-period balance ----------------------------------------------------

def split(n, odd):
    if odd == 2:
        return n, D(0)
    m = D(int(n))
    return m, n - m


def odd_factor(r, f, odd):
    if odd == 0:
        return pw(ONE + r, f)
    if odd == 1:
        return ONE + r * f
    return ONE


def coefficients(r, n, when, odd):
    """Coefficients of PV, PMT, FV in the discounted balance."""
    if r == 0:
        return ONE, n, ONE
    m, f = split(n, odd)
    v = pw(ONE + r, -m)
    return odd_factor(r, f, odd), (ONE + r * when) * (ONE - v) / r, v


def solve_linear(target, r, n, pv, pmt, fv_, when, odd):
    if odd == 2 and r != 0:  # the closed forms above
        return {35: lambda: pv_(r, n, pmt, fv_, when), 36: lambda: pmt_(r, n, pv, fv_, when),
                37: lambda: fv(r, n, pmt, pv, when)}[target]()
    a, b, c = coefficients(r, n, when, odd)
    if target == 35:
        return -(pmt * b + fv_ * c) / a
    if target == 36:
        return -(pv * a + fv_ * c) / b
    return -(pv * a + pmt * b) / c


def balance(r, n, pv, pmt, fv_, when, odd):
    a, b, c = coefficients(r, n, when, odd)
    return pv * a + pmt * b + fv_ * c


def newton(f, x, steps=200):
    h = D("1e-25")
    for _ in range(steps):
        y = f(x)
        dy = (f(x + h) - f(x - h)) / (2 * h)
        nx = x - y / dy
        if abs(nx - x) < D("1e-32"):
            return nx
        x = nx
    raise RuntimeError("no convergence")


def solve_rate(n, pv, pmt, fv_, when, odd, guess):
    return newton(lambda r: balance(r, n, pv, pmt, fv_, when, odd), guess)


# --- cash flows and the loan schedule ------------------------------------------

def npv(r, flows):
    return sum(cf * pw(ONE + r, -D(k)) for k, cf in enumerate(flows))


def payback(r, flows):
    s = D(0)
    for k, cf in enumerate(flows, start=1):
        prev = s
        s += cf * pw(ONE + r, -D(k - 1))
        if s >= 0:
            t = D(k - 1) - (s / (abs(prev) + s) if s != 0 else 0)
            return max(t, D(0))
    return None


def loan_balance(r, p, pv, pmt, when):
    """Balance after p payments."""
    if p == 0:
        return pv
    if r == 0:
        return pv + p * pmt
    if when == 0:
        return -fv(r, D(p), pmt, pv, 0)
    return -fv(r, D(p), pmt, pv, 1) / (ONE + r)


def interest(r, p, pv, pmt, when):
    if when == 1 and p == 1:
        return D(0)
    return -loan_balance(r, p - 1, pv, pmt, when) * r


def principal(r, p, pv, pmt, when):
    return pmt - interest(r, p, pv, pmt, when)


# --- output --------------------------------------------------------------------

def fmt(x):
    if x is None:
        return "E27"
    x = +x
    if x == 0:
        return "0"
    return format(x.normalize(getcontext()), ".19e")


def num(x):
    s = format(D(x).normalize(), "f")
    return s


ROUND2 = D("0.01")
rng = random.Random(1306)
lines = []

TIMINGS = [(12, 12), (1, 1), (1, 12), (12, 1), (4, 2), (52, 365), (2, 4), (12, 4)]


def money(lo, hi):
    return D(rng.randint(lo * 100, hi * 100)) / 100


def tvm(code, n, rate, pv, pmt, fv_, py, cy, when, odd, answer):
    for x in (n, rate, pv, pmt, fv_):
        assert len(D(x).normalize().as_tuple().digits) <= 15, x  # read exactly
    lines.append("tvm %d %s %s %s %s %s %d %d %d %d %s" % (
        code, num(n), num(rate), num(pv), num(pmt), num(fv_), py, cy, when, odd, fmt(answer)))


RATES = [D(6), D(12), D("3.5"), D(18), D("0.25"), D(-5), D("7.125"), D(0)]
NS = [D(12), D(36), D(360), D(60), D(1), D(5), D("10.5"), D("7.25"), D(48), D("2.5")]

# PV, PMT and FV from the others (and the balance value).
for k in range(96):
    py, cy = TIMINGS[k % len(TIMINGS)]
    when = k % 2
    rate = RATES[k % len(RATES)]
    n = NS[k % len(NS)]
    odd = (k // 3) % 3 if n != int(n) else 2
    r = periodic_rate(rate, py, cy)
    pv = money(1000, 200000) * (1 if k % 3 else -1)
    pm = -pv / (n * 2) if k % 5 else D(0)
    pm = pm.quantize(ROUND2)
    f = money(0, 5000) * (-1 if k % 4 == 0 else 1) if k % 3 != 1 else D(0)
    code = [35, 36, 37][k % 3]
    answer = solve_linear(code, r, n, pv, pm, f, when, odd)
    tvm(code, n, rate, pv if code != 35 else D(0), pm if code != 36 else D(0),
        f if code != 37 else D(0), py, cy, when, odd, answer)

# The balance value: discounted when the periodic rate is positive, multiplied
# through by (1+i)^m when it is negative (n is positive here).
for k in range(16):
    py, cy = TIMINGS[k % len(TIMINGS)]
    when = k % 2
    rate = [D(6), D(-4), D("9.5"), D(0)][k % 4]
    n = [D(12), D("10.5"), D(24), D("3.75")][k % 4]
    odd = k % 3 if n != int(n) else 2
    r = periodic_rate(rate, py, cy)
    pv, pm, f = money(1000, 9000), -money(10, 400), -money(0, 900)
    b = balance(r, n, pv, pm, f, when, odd)
    if r < 0:
        m, _ = split(n, odd)
        b *= pw(ONE + r, m)
    tvm(38, n, rate, pv, pm, f, py, cy, when, odd, b)

# n from the others (the odd-period rule is not used).
for k in range(24):
    py, cy = TIMINGS[k % len(TIMINGS)]
    when = k % 2
    rate = [D(6), D(12), D("3.5"), D(18), D(0)][k % 5]
    r = periodic_rate(rate, py, cy)
    n_true = D(rng.randint(2, 120))
    pv = money(1000, 50000)
    if k % 4 == 0 and r != 0:
        pm, f = D(0), (-pv * pw(ONE + r, n_true) * 2).quantize(ROUND2)
    else:
        pm = -(pv / n_true * D("0.7")).quantize(ROUND2) if r != 0 else -(pv / n_true).quantize(ROUND2)
        f = fv(r, n_true, pm, pv, when).quantize(ROUND2)
    tvm(33, D(0), rate, pv, pm, f, py, cy, when, k % 3, nper(r, pm, pv, f, when))

# I% from the others: built from a known rate, solved again on the rounded values.
for k in range(40):
    py, cy = TIMINGS[k % len(TIMINGS)]
    when = k % 2
    n = [D(12), D(36), D(360), D(60), D("10.5"), D(5), D(24), D("18.25")][k % 8]
    odd = k % 3 if n != int(n) else 2
    true_rate = [D(6), D(12), D("3.5"), D(18), D("0.75"), D(-6), D(24), D(9)][(k // 2) % 8]
    if true_rate < 0 and n > 60:  # keep the future value well away from zero
        n = D(24)
    if py < 12 and n > 60:  # centuries of growth need more digits than an input has
        n = D(30)
    r = periodic_rate(true_rate, py, cy)
    pv = money(1000, 100000)
    kind = k % 4
    if kind == 0:    # a loan paid off
        pm = pmt_(r, n, pv, D(0), when).quantize(ROUND2)
        f = D(0)
    elif kind == 1:  # a loan with a balloon
        pm = (-pv / n * D("0.6")).quantize(ROUND2)
        m, frac = split(n, odd)
        f = (-(pv * odd_factor(r, frac, odd) + pm * coefficients(r, n, when, odd)[1])
             / coefficients(r, n, when, odd)[2]).quantize(ROUND2)
    elif kind == 2:  # a single sum growing
        pm = D(0)
        f = solve_linear(37, r, n, -pv, D(0), D(0), when, odd).quantize(ROUND2)
        pv = -pv
    else:            # savings from nothing
        pv = D(0)
        pm = -money(50, 900)
        f = solve_linear(37, r, n, D(0), pm, D(0), when, odd).quantize(ROUND2)
    i = solve_rate(n, pv, pm, f, when, odd, r)
    tvm(34, n, D(0), pv, pm, f, py, cy, when, odd, annual_rate(i, py, cy))

# Cash flows.
FLOW_SETS = [
    [D(-100), D(60), D(60)],
    [D(-1000), D(300), D(400), D(500), D(200)],
    [D(-5000), D(1200), D(-300), D(2500), D(3000)],
    [D(-250), D(100), D(100), D(100)],
    [D(-10000)] + [D(950)] * 14,
    [D(-80000), D(25000), D(25000), D(25000), D(25000), D(10000)],
    [D(0), D(-400), D(150), D(150), D(150)],
    [D(-3000), D(200), D(4000)],
]
for k, flows in enumerate(FLOW_SETS):
    rate = [D(10), D(6), D("4.5"), D(12)][k % 4]
    r = rate / 100
    head = "%d %s" % (len(flows), " ".join(num(x) for x in flows))
    n = npv(r, flows)
    lines.append("cf 49 %s %s %s" % (num(rate), head, fmt(n)))
    lines.append("cf 52 %s %s %s" % (num(rate), head, fmt(n * pw(ONE + r, D(len(flows) - 1)))))
    lines.append("cf 51 %s %s %s" % (num(rate), head, fmt(payback(r, flows))))
    irr = newton(lambda x: npv(x, flows), D("0.05"))
    lines.append("cf 50 0 %s %s" % (head, fmt(irr * 100)))

# The loan schedule.
LOANS = [
    (D(10000), D(12), 12, 12, 12, 0),
    (D(200000), D(6), 12, 12, 360, 1),
    (D(25000), D("7.5"), 12, 4, 60, 0),
    (D(5000), D(9), 4, 12, 20, 1),
    (D(8000), D(0), 12, 12, 24, 0),
    (D(150000), D("4.25"), 26, 2, 200, 0),
]
for pv, rate, py, cy, n, when in LOANS:
    r = periodic_rate(rate, py, cy)
    pm = pmt_(r, D(n), pv, D(0), when).quantize(D("0.00000001"))
    a, b = 1 + n // 7, n // 2
    rows = [
        (65, a, b, loan_balance(r, b, pv, pm, when)),
        (66, a, a, interest(r, a, pv, pm, when)),
        (67, a, a, principal(r, a, pv, pm, when)),
        (66, 1, 1, interest(r, 1, pv, pm, when)),
        (67, 1, 1, principal(r, 1, pv, pm, when)),
        (68, a, b, sum(interest(r, p, pv, pm, when) for p in range(a, b + 1))),
        (69, a, b, sum(principal(r, p, pv, pm, when) for p in range(a, b + 1))),
    ]
    for code, p1, p2, answer in rows:
        lines.append("am %d %d %d %d %d %d %s %s %s %s" % (
            code, p1, p2, py, cy, when, num(rate), num(pv), num(pm), fmt(answer)))

print("# Made by tools/gen_fin_tvm_cases.py; see the script for the formulas.")
for line in lines:
    print(line)
