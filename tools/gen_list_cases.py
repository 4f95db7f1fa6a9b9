#!/usr/bin/env python3
"""Cases of the list statistics and of FFT/IFFT with their values, for the
matrix library's list oracle test.

How the expected values are made, independently of the C++ code: Python's
fractions compute mean, median, both quartile settings and percentile (the
handheld's integer formula: d = p(n-1), q = d div 100, r = d mod 100, value
x[q+1](100-r)/100 + x[q+2]r/100) exactly from small random integer lists;
statistics.multimode gives the modes in the order of first appearance.
Weighted forms are computed by expanding the data (each value repeated by its
frequency), and every weighted case is written twice: with the frequency
list, and with the expanded list, both expecting the same value. numpy (run
with Debian's python3-numpy) gives fft.fft and fft.ifft with the norms
"backward", "ortho" and "forward", the handheld's scaling settings 0, 1, 2.
Seeded, so the output is deterministic.

Lines:
    S|<quartile setting 0/1>|<typed>|<shown>   exact statistic
    F|<typed>|<re>,<im>;<re>,<im>;...           transform, 12 significant digits

Rerun:
    /usr/bin/python3 tools/gen_list_cases.py > tests/data/list_cases.txt
"""

import math
import random
import statistics
from fractions import Fraction

import numpy as np

rng = random.Random(20261216)

Q1 = "Q<ECF1>"
Q3 = "Q<ECF3>"


def shown(x):
    x = Fraction(x)
    if x.denominator == 1:
        return str(x.numerator)
    return "%d/%d" % (x.numerator, x.denominator)


def typed_list(xs):
    return "{" + ",".join(str(x) for x in xs) + "}"


def median(s):
    n = len(s)
    if n % 2:
        return Fraction(s[n // 2])
    return (Fraction(s[n // 2 - 1]) + s[n // 2]) / 2


def quartiles(xs, setting):
    s = sorted(xs)
    n = len(s)
    if n == 1:
        return Fraction(s[0]), Fraction(s[0])
    if setting == 1:
        return Fraction(s[math.ceil(n / 4) - 1]), Fraction(s[math.ceil(3 * n / 4) - 1])
    h = n // 2
    return median(s[:h]), median(s[n - h:])


def percentile(xs, p):
    s = sorted(xs)
    n = len(s)
    if n == 1:
        return Fraction(s[0])
    d = p * (n - 1)
    q, r = divmod(d, 100)
    v = Fraction(s[q]) * Fraction(100 - r, 100)
    if r:
        v += Fraction(s[q + 1]) * Fraction(r, 100)
    return v


def stat_lines(data, freqs):
    """Lines for the data (weighted when freqs is given) and its expansion."""
    expanded = data if freqs is None else [x for x, f in zip(data, freqs) for _ in range(f)]
    forms = [typed_list(expanded)]
    if freqs is not None:
        forms.append(typed_list(data) + "," + typed_list(freqs))
    out = []
    for args in forms:
        out.append("S|0|mean(%s)|%s" % (args, shown(Fraction(sum(expanded), len(expanded)))))
        out.append("S|0|median(%s)|%s" % (args, shown(median(sorted(expanded)))))
        for setting in (0, 1):
            q1, q3 = quartiles(expanded, setting)
            out.append("S|%d|%s(%s)|%s" % (setting, Q1, args, shown(q1)))
            out.append("S|%d|%s(%s)|%s" % (setting, Q3, args, shown(q3)))
        for p in (0, rng.randint(1, 99), rng.randint(1, 99), 100):
            out.append("S|0|percentile(%s,%d)|%s" % (args, p, shown(percentile(expanded, p))))
        if freqs is None or min(freqs) > 0:
            modes = statistics.multimode(expanded)
            m = shown(modes[0]) if len(modes) == 1 else "{" + ",".join(shown(x) for x in modes) + "}"
            out.append("S|0|mode(%s)|%s" % (args, m))
    return out


def fft_lines():
    out = []
    for n in (2, 4, 8, 16, 32):
        for _ in range(3):
            xs = [complex(rng.randint(-9, 9), rng.choice([0, 0, rng.randint(-9, 9)])) for _ in range(n)]
            typed = "list(" + ",".join(
                str(int(z.real)) if z.imag == 0 else "cplx(%d,%d)" % (z.real, z.imag) for z in xs) + ")"
            for s, norm in enumerate(("backward", "ortho", "forward")):
                for code, fn in ((224, np.fft.fft), (225, np.fft.ifft)):
                    values = fn(np.array(xs), norm=norm)
                    body = ";".join("%.17g,%.17g" % (v.real, v.imag) for v in values)
                    out.append("F|k%d(%s,%d)|%s" % (code, typed, s, body))
    return out


def main():
    lines = []
    for _ in range(40):
        n = rng.randint(1, 12)
        lines += stat_lines([rng.randint(-20, 20) for _ in range(n)], None)
    for _ in range(40):
        n = rng.randint(1, 8)
        data = [rng.randint(-20, 20) for _ in range(n)]
        freqs = [rng.randint(0, 4) for _ in range(n)]
        if sum(freqs) == 0:
            freqs[0] = 1
        lines += stat_lines(data, freqs)
    lines += fft_lines()
    print("# Made by tools/gen_list_cases.py; do not edit.")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
