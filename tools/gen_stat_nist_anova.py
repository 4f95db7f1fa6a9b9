#!/usr/bin/env python3
"""The one-way analysis-of-variance reference sets of NIST's Statistical
Reference Datasets (public reference data), with their certified values, as
tests/data/stat_nist_anova.txt.

The data and certified values are copied from the NIST files that Debian's
python3-scipy ships in scipy/stats/tests/data/nist_anova/. SmLs03, 06 and 09
hold 18009 observations, more than a list can (9999): they are left out.
Each set's certified sums of squares are checked against exact fractions
before the file is written. Rerun (deterministic):
    /usr/bin/python3 tools/gen_stat_nist_anova.py tests/data

Format: "# set NAME", then "# certified dfA ssA msA F dfErr ssErr msErr" in
the certified digits, then one "level value" line per observation.
"""
import sys
from fractions import Fraction
from pathlib import Path

SOURCE = Path("/usr/lib/python3/dist-packages/scipy/stats/tests/data/nist_anova")
SETS = ["SiRstv", "AtmWtAg", "SmLs01", "SmLs02", "SmLs04", "SmLs05", "SmLs07", "SmLs08"]


def read(name):
    lines = (SOURCE / (name + ".dat")).read_text().splitlines()
    between = within = None
    data = []
    in_data = False
    for line in lines:
        words = line.split()
        if line.startswith("Between"):
            between = words[2:6]
        elif line.startswith("Within"):
            within = words[2:5]
        elif line.startswith("Data:"):  # the header names a "Data:" section too
            in_data = True
            data = []
        elif in_data and len(words) == 2 and words[0].isdigit():
            data.append((words[0], words[1]))
    return between, within, data


def check(between, within, data):
    groups = {}
    for level, value in data:
        groups.setdefault(level, []).append(Fraction(value))
    n = len(data)
    grand = sum(sum(g) for g in groups.values()) / n
    ssa = sum(len(g) * (sum(g) / len(g) - grand) ** 2 for g in groups.values())
    sse = sum((v - sum(g) / len(g)) ** 2 for g in groups.values() for v in g)
    assert int(between[0]) == len(groups) - 1 and int(within[0]) == n - len(groups)
    for got, certified in [(ssa, between[1]), (sse, within[1])]:
        assert abs(float(got) - float(certified)) <= 1e-13 * float(certified), (got, certified)


def main(folder):
    out = []
    for name in SETS:
        between, within, data = read(name)
        check(between, within, data)
        out.append("# set " + name)
        out.append("# certified " + " ".join(between + within))
        out.extend("%s %s" % pair for pair in data)
    Path(folder, "stat_nist_anova.txt").write_text("\n".join(out) + "\n")


main(sys.argv[1] if len(sys.argv) > 1 else "tests/data")
