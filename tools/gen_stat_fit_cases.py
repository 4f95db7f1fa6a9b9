#!/usr/bin/env python3
"""Reference fits for the statistics engine's polynomial, sinusoidal and
logistic regressions.

  stat_poly_cases.txt      weighted least-squares polynomials of degree 2 to
                           4, solved exactly with fractions (numpy's
                           polyfit(x, y, k, w=sqrt(f)) is checked to agree)
  stat_nist_pontius.txt    NIST StRD Pontius (quadratic, 40 points) with its
                           certified values, checked here against fractions
  stat_sin_cases.txt       y = a sin(b x + c) + d with noise, fitted by
                           scipy.optimize.curve_fit from the generating
                           parameters: parameters and SSE
  stat_logistic_cases.txt  y = c / (1 + a e^(-b x)) with noise and NIST
                           StRD Rat42, fitted by curve_fit the same way
  stat_sin_noisy_cases.txt y = a sin(b x + c) + d on 600 points at three
                           noise levels and three frequencies (and one set
                           of uneven x), noisy enough that the data cross
                           their mean more often than the wave does;
                           fitted by curve_fit from the generating values

Made once with Debian's python3-numpy 1.24 and python3-scipy 1.10.1 (noise
from a seeded generator, so the files are reproducible):
    /usr/bin/python3 tools/gen_stat_fit_cases.py tests/data
"""
import math
import random
import sys
from fractions import Fraction
from pathlib import Path

import numpy as np
from scipy.optimize import curve_fit


def g15(v):
    return f"{float(v):.15g}"


def exact_polyfit(xs, ys, fs, k):
    """Coefficients c0..ck of the weighted least-squares polynomial."""
    X = [Fraction(x) for x in xs]
    Y = [Fraction(y) for y in ys]
    W = [Fraction(f) for f in fs]
    n = k + 1
    S = [sum(w * x ** j for x, w in zip(X, W)) for j in range(2 * k + 1)]
    m = [[S[r + c] for c in range(n)] + [sum(w * y * x ** r for x, y, w in zip(X, Y, W))]
         for r in range(n)]
    for i in range(n):
        p = next(r for r in range(i, n) if m[r][i] != 0)
        m[i], m[p] = m[p], m[i]
        for r in range(n):
            if r != i:
                f = m[r][i] / m[i][i]
                m[r] = [a - f * b for a, b in zip(m[r], m[i])]
    return [m[i][n] / m[i][i] for i in range(n)]


def poly_cases(rng):
    lines = ["# k | x | y | f | coefficients from the highest power down"]
    for case in range(12):
        k = 2 + case % 3
        npts = k + 1 + rng.randint(0, 6)
        if case % 2:
            xs = [str(Fraction(rng.randint(-50, 80), 10)) for _ in range(npts)]
        else:
            xs = [str(rng.randint(-20, 30)) for _ in range(npts)]
        xs = [format(float(Fraction(x)), "g") for x in xs]
        ys = [format(rng.randint(-999, 999) / 100, "g") for _ in range(npts)]
        fs = [str(rng.randint(1, 3)) if case % 3 == 0 else "1" for _ in range(npts)]
        if len(set(xs)) <= k:
            continue
        c = exact_polyfit(xs, ys, fs, k)
        ref = np.polyfit([float(x) for x in xs], [float(y) for y in ys], k,
                         w=[math.sqrt(float(f)) for f in fs])
        high = list(reversed(c))
        for want, got in zip(high, ref):
            assert abs(float(want) - got) <= 1e-7 * max(1.0, abs(float(want))), (want, got)
        lines.append(f"{k} | {' '.join(xs)} | {' '.join(ys)} | {' '.join(fs)} | "
                     + " ".join(g15(v) for v in high))
    return lines


PONTIUS_Y = """.11019 .21956 .32949 .43899 .54803 .65694 .76562 .87487 .98292 1.09146
1.20001 1.30822 1.41599 1.52399 1.63194 1.73947 1.84646 1.95392 2.06128 2.16844
.11052 .22018 .32939 .43886 .54798 .65739 .76596 .87474 .98300 1.09150
1.20004 1.30818 1.41613 1.52408 1.63159 1.73965 1.84696 1.95445 2.06177 2.16829""".split()
PONTIUS_X = [str(150000 * (i + 1)) for i in range(20)] * 2
PONTIUS_CERT = {"B0": "0.673565789473684E-03", "B1": "0.732059160401003E-06",
                "B2": "-0.316081871345029E-14", "R2": "0.999999900178537"}


def pontius():
    c = exact_polyfit(PONTIUS_X, PONTIUS_Y, ["1"] * 40, 2)
    X = [Fraction(x) for x in PONTIUS_X]
    Y = [Fraction(y) for y in PONTIUS_Y]
    ybar = sum(Y) / len(Y)
    sse = sum((y - (c[0] + c[1] * x + c[2] * x * x)) ** 2 for x, y in zip(X, Y))
    r2 = 1 - sse / sum((y - ybar) ** 2 for y in Y)
    for got, key in zip(c + [r2], ["B0", "B1", "B2", "R2"]):
        want = float(PONTIUS_CERT[key])
        assert abs(float(got) - want) <= 1e-14 * abs(want), (key, float(got))
    return ["# NIST StRD Pontius: x | y | certified a (x^2) b (x) c r^2",
            " ".join(PONTIUS_X) + " | " + " ".join(PONTIUS_Y) + " | "
            + " ".join(PONTIUS_CERT[k] for k in ["B2", "B1", "B0", "R2"])]


def sin_model(x, a, b, c, d):
    return a * np.sin(b * x + c) + d


def normalise_sin(a, b, c):
    if a < 0:
        a, c = -a, c + math.pi
    c = math.atan2(math.sin(c), math.cos(c))
    return a, b, c


def sin_cases(rng):
    lines = ["# x | y | a b c d SSE of curve_fit started from the generating values"]
    specs = [(2, 1, 1, 3, 0.0, True), (1.5, 0.8, -0.5, 10, 0.05, True),
             (3, 2.2, 2.0, -1, 0.1, False), (0.7, 0.35, 0.3, 0.5, 0.02, True),
             (5, 1.3, -2.5, 20, 0.3, False), (1, 3.1, 0.1, 0, 0.05, True)]
    for a, b, c, d, noise, equal in specs:
        n = 30
        if equal:
            xs = [round(0.25 * i, 2) for i in range(n)]
        else:
            xs = sorted(round(rng.uniform(0, 8), 2) for _ in range(n))
        ys = [round(a * math.sin(b * x + c) + d + rng.gauss(0, noise), 4) for x in xs]
        X, Y = np.array(xs), np.array(ys)
        p, _ = curve_fit(sin_model, X, Y, p0=[a, b, c, d], maxfev=20000)
        sse = float(np.sum((Y - sin_model(X, *p)) ** 2))
        pa, pb, pc = normalise_sin(p[0], p[1], p[2])
        lines.append(" ".join(format(x, "g") for x in xs) + " | "
                     + " ".join(format(y, "g") for y in ys) + " | "
                     + " ".join(g15(v) for v in (pa, pb, pc, p[3], sse)))
    return lines


def sign_changes(ys):
    mean = sum(ys) / len(ys)
    changes, last = 0, 0
    for y in ys:
        side = (y > mean) - (y < mean)
        if side == 0:
            continue
        if last and side != last:
            changes += 1
        last = side
    return changes


def noisy_sin_cases():
    """Noise as a fraction of the amplitude. In most sets the noise makes
    the data cross their mean at least twice more than the wave does."""
    rng = random.Random(238)
    lines = ["# x | y | a b c d SSE of curve_fit started from the generating values"]
    n = 600
    specs = [(noise, b) for noise in (0.05, 0.15, 0.3) for b in (0.6, 1.3, 4.0)]
    fooled = 0
    for k, (noise, b) in enumerate(specs + [(0.1, 2.0)]):
        a, c, d = 2.0, 0.4 + 0.3 * k, 5.0 - k
        if k < len(specs):
            xs = [round(10 * i / n, 4) for i in range(n)]
        else:
            xs = sorted(round(rng.uniform(0, 10), 3) for _ in range(n))
        ys = [round(a * math.sin(b * x + c) + d + rng.gauss(0, noise * a), 4) for x in xs]
        wave = sign_changes([a * math.sin(b * x + c) for x in xs])
        fooled += sign_changes(ys) > wave + 1
        X, Y = np.array(xs), np.array(ys)
        p, _ = curve_fit(sin_model, X, Y, p0=[a, b, c, d], maxfev=20000)
        sse = float(np.sum((Y - sin_model(X, *p)) ** 2))
        pa, pb, pc = normalise_sin(p[0], p[1], p[2])
        lines.append(" ".join(format(x, "g") for x in xs) + " | "
                     + " ".join(format(y, "g") for y in ys) + " | "
                     + " ".join(g15(v) for v in (pa, pb, pc, p[3], sse)))
    assert fooled >= 7, fooled
    return lines


def logistic_model(x, a, b, c):
    return c / (1 + a * np.exp(-b * x))


RAT42_X = "9 14 21 28 42 57 63 70 79".split()
RAT42_Y = "8.93 10.8 18.59 22.33 39.35 56.11 61.73 64.62 67.08".split()
RAT42_CERT = (72.462237576, 2.6180768402, 0.067359200066)  # b1, b2, b3


def logistic_cases(rng):
    lines = ["# x | y | a b c SSE of curve_fit started from the generating values"]
    sets = []
    b1, b2, b3 = RAT42_CERT
    sets.append((RAT42_X, RAT42_Y, (math.exp(b2), b3, b1)))
    for a, b, c, noise in [(9, 1, 10, 0.05), (30, 0.4, 250, 2.0), (3, 2.5, 1.5, 0.01)]:
        xs = [format(0.5 * i * (4 / b) / 4, ".4g") for i in range(25)]
        ys = [format(c / (1 + a * math.exp(-b * float(x))) + rng.gauss(0, noise), ".6g")
              for x in xs]
        sets.append((xs, ys, (a, b, c)))
    for xs, ys, p0 in sets:
        X = np.array([float(x) for x in xs])
        Y = np.array([float(y) for y in ys])
        p, _ = curve_fit(logistic_model, X, Y, p0=p0, maxfev=20000)
        sse = float(np.sum((Y - logistic_model(X, *p)) ** 2))
        lines.append(" ".join(xs) + " | " + " ".join(ys) + " | "
                     + " ".join(g15(v) for v in (*p, sse)))
    # Rat42 through curve_fit agrees with the certified values.
    a, b, c = [float(v) for v in lines[1].split("|")[2].split()[:3]]
    assert abs(c - b1) <= 1e-6 * b1 and abs(math.log(a) - b2) <= 1e-6 * b2
    assert abs(b - b3) <= 1e-6 * b3
    return lines


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/data")
    rng = random.Random(915)
    files = {"stat_poly_cases.txt": poly_cases(rng), "stat_nist_pontius.txt": pontius(),
             "stat_sin_cases.txt": sin_cases(rng), "stat_logistic_cases.txt": logistic_cases(rng),
             "stat_sin_noisy_cases.txt": noisy_sin_cases()}
    for name, lines in files.items():
        (out / name).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
