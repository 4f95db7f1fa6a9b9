#!/usr/bin/env python3
"""Cases for the statistics calculations: one-variable figures of plain and
weighted lists, and the straight-line, logarithmic, exponential,
ab-exponential and power fits.

How the expected values are made, independently of the C++ code: numpy 1.24
(python3-numpy from Debian) on binary floating point, from data given as
short decimal texts (exact in the handheld's decimal arithmetic).
  one     numpy.mean, numpy.std (ddof 0 and 1), numpy.median; quartiles on
          the data by numpy.quantile(method='inverted_cdf') at 0.25 and 0.75;
          quartiles as medians of halves by numpy.median of the sorted values
          below and above the median position (lists of 4 or more)
  weight  the same on numpy.repeat(values, frequencies), whole frequencies
  fit     numpy.polyfit(u, v, 1) on the transformed data (u = ln x for log
          and power, v = ln y for exp, abexp and power), numpy.corrcoef for
          r; a and b turned back as the models say; MSe is the residual sum
          of squares on the fitted scale over n - 2

Lines (values separated by blanks, lists by " | "):
    one N X... | MEAN POPSD SAMPLESD MEDIAN Q1DATA Q3DATA Q1HALF Q3HALF
    weight N X... | F... | MEAN POPSD SAMPLESD MEDIAN Q1DATA Q3DATA Q1HALF Q3HALF
    fit MODEL N X... | Y... | A B R R2 MSE
Figures that do not exist (a sample deviation of one value, halves of
fewer than 4 values) are written "-".

Rerun (deterministic; needs numpy, so the table is committed):
    /usr/bin/python3 tools/gen_stat_descriptive_cases.py > tests/data/stat/descriptive_cases.txt
"""
import math
import random

import numpy as np


def text(x):
    return repr(float(x))


def decimal_value(rng):
    kind = rng.random()
    if kind < 0.4:
        return str(rng.randint(-50, 50))
    digits = rng.choice([1, 2, 3])
    whole = rng.randint(-9999, 9999)
    s = f"{abs(whole) / 10**digits:.{digits}f}"
    return ("-" if whole < 0 else "") + s


def figures(values):
    a = np.array(values, dtype=float)
    n = len(a)
    out = [np.mean(a), np.std(a), np.std(a, ddof=1) if n > 1 else None, np.median(a),
           np.quantile(a, 0.25, method="inverted_cdf"),
           np.quantile(a, 0.75, method="inverted_cdf")]
    if n >= 4:
        s = np.sort(a)
        out += [np.median(s[: n // 2]), np.median(s[(n + 1) // 2:])]
    else:
        out += [None, None]
    return " ".join("-" if v is None else text(v) for v in out)


def fit_line(model, xs, ys):
    x = np.array([float(v) for v in xs])
    y = np.array([float(v) for v in ys])
    u = np.log(x) if model in ("log", "power") else x
    v = np.log(y) if model in ("exp", "abexp", "power") else y
    slope, intercept = np.polyfit(u, v, 1)
    r = np.corrcoef(u, v)[0, 1]
    mse = float(np.sum((v - (slope * u + intercept)) ** 2) / (len(u) - 2)) if len(u) > 2 else None
    if model in ("linear", "log"):
        a, b = (slope, intercept) if model == "linear" else (intercept, slope)
    elif model == "abexp":
        a, b = math.exp(intercept), math.exp(slope)
    else:
        a, b = math.exp(intercept), slope
    return " ".join("-" if w is None else text(w) for w in (a, b, r, r * r, mse))


def main():
    rng = random.Random(20261215)
    for _ in range(200):
        n = rng.choice([1, 2, 3, 4, 5, 6, 7, 8, 9]) if rng.random() < 0.3 else rng.randint(10, 60)
        vals = [decimal_value(rng) for _ in range(n)]
        print(f"one {n} {' '.join(vals)} | {figures(vals)}")
    for _ in range(60):
        n = rng.randint(1, 25)
        vals = [decimal_value(rng) for _ in range(n)]
        freqs = [rng.randint(0, 6) for _ in range(n)]
        if sum(freqs) == 0:
            freqs[0] = 1
        data = np.repeat(np.array(vals, dtype=float), freqs)
        print(f"weight {n} {' '.join(vals)} | {' '.join(map(str, freqs))} | "
              f"{figures(list(data))}")
    for model in ("linear", "log", "exp", "abexp", "power"):
        for _ in range(20):
            n = rng.randint(3, 30)
            positive_x = model in ("log", "power")
            positive_y = model in ("exp", "abexp", "power")
            xs, ys = [], []
            for i in range(n):
                x = rng.randint(1, 400) / 10 if positive_x else rng.randint(-200, 200) / 10
                xs.append(f"{x:g}")
                base = {"linear": 1.5 * x - 3, "log": 2 + 3 * math.log(abs(x) or 1),
                        "exp": 2 * math.exp(0.1 * x), "abexp": 2 * math.exp(0.1 * x),
                        "power": 0.5 * abs(x) ** 1.3}[model]
                y = base * (1 + rng.uniform(-0.1, 0.1)) if positive_y else base + rng.uniform(-2, 2)
                ys.append(f"{y:.4g}" if positive_y else f"{y:.3f}")
            if positive_y:
                ys = [y if float(y) > 0 else "0.01" for y in ys]
            if len(set(xs)) < 2:
                xs[0], xs[1] = "1", "2"
            print(f"fit {model} {n} {' '.join(xs)} | {' '.join(ys)} | {fit_line(model, xs, ys)}")


if __name__ == "__main__":
    main()
