#!/usr/bin/env python3
"""Writes tests/data/fin_bond_cases.txt: bond prices and yields by term and
by date, annual and semi-annual coupons, actual and 30/360 days, with Python's
decimal module (40 digits).

Usage: python3 tools/gen_fin_bond_cases.py > tests/data/fin_bond_cases.txt

The price is the sum of the discounted coupons and the redemption less the
accrued coupon share: with M coupons a year, c = R / M, z = 1 + YLD / (100 M)
and t = DSC / E,
    PRC = sum_{k=1..N} c z^-(k-1+t) + RDV z^-(N-1+t) - (A / E) c,
and for N = 1 the simple-interest form (RDV + c) / (1 + t YLD / (100 M)) - (A/E) c.
By term, A = 0 and t = 1. By date, the schedule is:
  - actual days: coupon dates step back from the redemption date (one year,
    or six months) until one is on or before settlement; end-of-month
    redemptions keep month ends (February 28 or 29); otherwise the day stays,
    clamped to February's length and raised back to the redemption day in
    August. A, DSC and E are datetime differences; N the coupons after the
    previous coupon date.
  - 30/360: the previous coupon date is the last one strictly before
    settlement with the redemption's day; A is its 30/360 distance to
    settlement (0 when settlement is itself a coupon day), E = 360 / M,
    DSC = E - A, and N the coupon dates after settlement up to redemption.
The yield is found by bisection on that price to 1e-12.

Lines (price, accrued and total are negative for a purchase):
  price FREQ INTERVAL DAYS RDV R YLD N Y1 M1 D1 Y2 M2 D2 PRICE ACCRUED TOTAL
  yield FREQ INTERVAL DAYS RDV R PRC N Y1 M1 D1 Y2 M2 D2 YLD
FREQ 0 annual, 1 semi-annual; INTERVAL 1 term, 0 date; DAYS 0 actual, 1 30/360.
"""
import calendar
import datetime
import random
from decimal import Decimal as D, getcontext

getcontext().prec = 40


def last_day(y, m):
    return calendar.monthrange(y, m)[1]


def add_months(date, months, day, end_of_month):
    total = date.year * 12 + (date.month - 1) + months
    y, m = divmod(total, 12)
    m += 1
    d = last_day(y, m) if end_of_month else min(day, last_day(y, m))
    return datetime.date(y, m, d)


def days_360(a, b):
    def feb_end(x):
        return x.month == 2 and x.day == last_day(x.year, 2)
    d1, d2 = a.day, b.day
    if feb_end(a) and b.month == 2 and b.day >= last_day(b.year, 2):
        d2 = 30
    if feb_end(a):
        d1 = 30
    if d2 == 31 and d1 in (30, 31):
        d2 = 30
    if d1 == 31:
        d1 = 30
    return (b.year - a.year) * 360 + (b.month - a.month) * 30 + (d2 - d1)


def schedule(settle, redeem, days, freq):
    step = 12 if freq == 0 else 6
    if days == 0:
        eom = redeem.day == last_day(redeem.year, redeem.month)
        n, k = 0, 0
        nxt = at = redeem
        while at > settle:
            nxt = at
            k += 1
            n += 1
            at = add_months(redeem, -step * k, redeem.day, eom)
        return (settle - at).days, (nxt - settle).days, (nxt - at).days, n
    # 30/360: coupon dates carry the redemption's day number as written.
    months = {redeem.month} if freq == 0 else {redeem.month, (redeem.month + 5) % 12 + 1}
    cands = [(y, m, redeem.day) for y in (settle.year - 1, settle.year) for m in months]
    prev = max(c for c in cands if c < (settle.year, settle.month, settle.day))
    on_coupon = settle.day == redeem.day and settle.month in months
    e = 360 // (12 // step)
    if on_coupon:
        a = 0
    else:
        a = days_360(datetime.date(prev[0], prev[1], min(prev[2], last_day(prev[0], prev[1]))), settle)
        if prev[2] > last_day(prev[0], prev[1]):
            a = (settle.year - prev[0]) * 360 + (settle.month - prev[1]) * 30 + (min(settle.day, 30) - min(prev[2], 30))
    # Coupons strictly after settlement up to and including redemption.
    n = 0
    y, m = redeem.year, redeem.month
    while (y, m, redeem.day) > (settle.year, settle.month, settle.day):
        n += 1
        m -= step
        if m < 1:
            m += 12
            y -= 1
    return a, e - a, e, n


def price(rdv, r, yld, n, a, dsc, e, freq):
    m = 1 if freq == 0 else 2
    c = r / m
    acc = D(a) / D(e) * c
    if n == 1:
        return (rdv + c) / (1 + D(dsc) / D(e) * yld / (100 * m)) - acc, acc
    z = 1 + yld / (100 * m)
    t = D(dsc) / D(e)
    total = sum(c / z ** (k - 1 + t) for k in range(1, n + 1)) + rdv / z ** (n - 1 + t)
    return total - acc, acc


def solve_yield(rdv, r, prc, n, a, dsc, e, freq):
    target = -prc
    lo, hi = D("-99"), D("1000")
    for _ in range(200):
        mid = (lo + hi) / 2
        if price(rdv, r, mid, n, a, dsc, e, freq)[0] > target:
            lo = mid
        else:
            hi = mid
        if hi - lo < D("1e-12"):
            break
    return (lo + hi) / 2


def fmt(x):
    return f"{x:.20g}" if isinstance(x, D) else str(x)


def main():
    rng = random.Random(1457)
    cases = []
    for freq in (0, 1):
        for n in (1, 2, 5, 10, 30, 60):
            for r, yld in ((D(5), D(5)), (D(5), D(6)), (D(0), D(4)), (D("7.5"), D("3.25"))):
                cases.append((freq, 1, 0, D(100), r, yld, n, None, None))
    fixed = [((2000, 6, 15), (2005, 6, 15)), ((2000, 7, 1), (2005, 6, 15)), ((2004, 3, 1), (2007, 2, 28)),
             ((2004, 2, 28), (2007, 2, 28)), ((2003, 11, 30), (2010, 8, 31)), ((2001, 1, 31), (2021, 3, 31)),
             ((1999, 12, 31), (2000, 6, 30)), ((2010, 5, 17), (2040, 11, 17))]
    for _ in range(24):
        s = datetime.date(rng.randrange(1902, 2060), rng.randrange(1, 13), rng.randrange(1, 29))
        y2 = rng.randrange(s.year, min(2097, s.year + 30) + 1)
        m2 = rng.randrange(1, 13)
        d2 = rng.choice([rng.randrange(1, 29), last_day(y2, m2)])
        red = datetime.date(y2, m2, d2)
        if red > s + datetime.timedelta(days=30):
            fixed.append(((s.year, s.month, s.day), (y2, m2, d2)))
    for s, red in fixed:
        for freq in (0, 1):
            for days in (0, 1):
                cases.append((freq, 0, days, D(100), D("6.5"), D("5.75"), 0, datetime.date(*s), datetime.date(*red)))

    print("# generated by tools/gen_fin_bond_cases.py")
    for freq, interval, days, rdv, r, yld, n, s, red in cases:
        if interval == 1:
            a, dsc, e, nn = 0, 360 // (freq + 1), 360 // (freq + 1), n
            s = red = datetime.date(2000, 1, 1)
        else:
            a, dsc, e, nn = schedule(s, red, days, freq)
        if nn < 1:
            continue
        p, acc = price(rdv, r, yld, nn, a, dsc, e, freq)
        dates = f"{s.year} {s.month} {s.day} {red.year} {red.month} {red.day}"
        print(f"price {freq} {interval} {days} {rdv} {r} {yld} {n} {dates} {fmt(-p)} {fmt(-acc)} {fmt(-p - acc)}")
        prc = (-p).quantize(D("0.0001"))
        y = solve_yield(rdv, r, prc, nn, a, dsc, e, freq)
        print(f"yield {freq} {interval} {days} {rdv} {r} {prc} {n} {dates} {fmt(y)}")


if __name__ == "__main__":
    main()
