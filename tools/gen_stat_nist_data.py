#!/usr/bin/env python3
"""The reference data sets of the statistics tests, with their certified
values: NIST's Statistical Reference Datasets (public reference data).

  Norris    linear regression, 36 points; the data and certified values as
            the NIST file gives them (Debian's python3-scipy ships a copy as
            scipy/stats/tests/data/nist_linregress/Norris.dat)
  NumAcc1-4 univariate: the constructed sets of the NIST suite (a centre
            value, then pairs one unit below and above it in the last digit)

The univariate certified values are checked against exact fractions before
a file is written. The suite's measured univariate sets (PiDigits, Lew,
Michelso) are not here: no copy of their data is at hand. Rerun (deterministic):
    /usr/bin/python3 tools/gen_stat_nist_data.py tests/data
"""
import sys
from fractions import Fraction
from pathlib import Path

NORRIS = Path("/usr/lib/python3/dist-packages/scipy/stats/tests/data/nist_linregress/Norris.dat")


def check(values, mean, sd):
    xs = [Fraction(v) for v in values]
    m = sum(xs) / len(xs)
    ss = sum((x - m) ** 2 for x in xs)
    s = (float(ss / (len(xs) - 1))) ** 0.5
    assert m == Fraction(mean), (m, mean)
    assert abs(s - float(sd)) <= 1e-14 * float(sd), (s, sd)


def write_univariate(folder, name, values, mean, sd):
    check(values, mean, sd)
    with open(folder / f"stat_nist_{name.lower()}.txt", "w") as out:
        out.write(f"# {name}\n# certified mean {mean} sd {sd}\n")
        for v in values:
            out.write(f"{v}\n")


def write_norris(folder):
    lines = NORRIS.read_text().splitlines()
    start = next(i for i, l in enumerate(lines) if l.split()[:3] == ["Data:", "y", "x"]) + 1
    points = [l.split() for l in lines[start:] if l.strip()]
    with open(folder / "stat_nist_norris.txt", "w") as out:
        out.write("# Norris\n")
        out.write("# certified slope 1.00211681802045 intercept -0.262323073774029 "
                  "r2 0.999993745883712 mse 0.782864662630069\n")
        out.write("# y x\n")
        for y, x in points:
            out.write(f"{y} {x}\n")
    assert len(points) == 36


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/data")
    write_norris(folder)
    write_univariate(folder, "NumAcc1", ["10000001", "10000003", "10000002"], "10000002", "1")
    for name, centre, low, high in (("NumAcc2", "1.2", "1.1", "1.3"),
                                    ("NumAcc3", "1000000.2", "1000000.1", "1000000.3"),
                                    ("NumAcc4", "10000000.2", "10000000.1", "10000000.3")):
        write_univariate(folder, name, [centre] + [low, high] * 500, centre, "0.1")


if __name__ == "__main__":
    main()
