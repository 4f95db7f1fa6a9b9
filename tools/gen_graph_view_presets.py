#!/usr/bin/env python3
"""The view-window presets of the graph applications, re-derived with
Python's decimal module, for the test of the presets' texts.

Each preset fixes the x and y ranges and scales; the dot values are derived:
- xdot = (xmax - xmin) / 154 and ydot = (ymax - ymin) / 76, the world size of
  a pixel over the plot width (160 - 5 rounded down to even) and over the
  half-screen plot height, cut to 15 significant digits (the handheld keeps
  15 digits and these texts were cut, not rounded: 20/154 gives
  0.129870129870129).
- The trigonometric preset goes the other way: the dot is a tenth of a
  quarter turn (9 degrees, 10 grads, pi/20 radians), the scale ten dots and
  the range 77 dots either side. Pi is taken to 14 significant digits,
  3.1415926535898, as the handheld's radian texts show.
- The t presets run over a full turn (2 x 3.1415926535898 in radians) in 120
  steps, cut to 15 digits.
The statistics preset (3203) is not derived from anything; it is copied.

One preset a line, tab-separated: command, angle unit (all, degree, radian,
grad), then xmin, xmax, xscl, xdot, ymin, ymax, yscl, ydot; the t presets as
"theta", the unit, tmin, tmax, tstep.

Rerun (the output is deterministic):
    python3 tools/gen_graph_view_presets.py > tests/data/graph_view_presets.txt
"""
from decimal import Decimal, getcontext, ROUND_DOWN, ROUND_HALF_UP

getcontext().prec = 50

PI14 = Decimal("3.14159265358979323846264338327950288").quantize(
    Decimal("1E-13"), rounding=ROUND_HALF_UP)  # 14 significant digits
PLOT_WIDTH = 154
HALF_HEIGHT = 76


def cut15(x):
    """x cut (toward zero) to 15 significant digits."""
    if x == 0:
        return Decimal(0)
    exponent = x.adjusted()
    return x.quantize(Decimal(1).scaleb(exponent - 14), rounding=ROUND_DOWN)


def text(x):
    """The shortest plain decimal text of x."""
    s = format(x.normalize(), "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def ranged(xmin, xmax, xscl, ymin, ymax, yscl):
    xmin, xmax, ymin, ymax = map(Decimal, (xmin, xmax, ymin, ymax))
    xdot = cut15((xmax - xmin) / PLOT_WIDTH)
    ydot = cut15((ymax - ymin) / HALF_HEIGHT)
    return [xmin, xmax, Decimal(xscl), xdot, ymin, ymax, Decimal(yscl), ydot]


def trig(dot):
    dot = cut15(dot)
    xmax = cut15(77 * dot)
    return [-xmax, xmax, 10 * dot, dot] + ranged(0, 0, 0, "-2.1", "2.1", 1)[4:]


rows = [
    ("3045", "all", ranged("-7.7", "7.7", 1, "-3.8", "3.8", 1)),
    ("3046", "degree", trig(Decimal(90) / 10)),
    ("3046", "radian", trig(PI14 / 2 / 10)),
    ("3046", "grad", trig(Decimal(100) / 10)),
    ("3047", "all", ranged("-2", "13.4", 2, "-3.8", "3.8", 1)),
    ("3048", "all", ranged("-2.2", "2.2", 1, "-1.4", "9", 1)),
    ("3049", "all", ranged("-7.7", "7.7", 2, "-10", "66", 5)),
    ("3050", "all", ranged("-7.7", "7.7", 2, "-66", "10", 5)),
    ("3051", "all", ranged("-10", "10", 1, "-10", "10", 1)),
    ("3203", "all", [Decimal(v) for v in ("-4", "4", "1", "1", "-0.15", "0.5", "0.1", "0.1")]),
]

for command, unit, values in rows:
    print("\t".join([command, unit] + [text(v) for v in values]))

for unit, turn in (("degree", Decimal(360)), ("radian", 2 * PI14), ("grad", Decimal(400))):
    print("\t".join(["theta", unit, "0", text(turn), text(cut15(turn / 120))]))
