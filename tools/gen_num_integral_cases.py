#!/usr/bin/env python3
"""Writes tests/data/num_integral_cases.txt: definite integrals for the numeric
integration, each computed by mpmath's quad at 30 digits.

Each line: the integrand in the kernel's test tree notation (variable x),
the lower and upper bound ("-inf"/"+inf" for the infinite ones) and the
value to 12 significant digits, separated by " | ". The tests compare the
first 10 digits.

Run: python3 tools/gen_num_integral_cases.py > tests/data/num_integral_cases.txt
"""

import mpmath as mp

mp.mp.dps = 30
# (tree notation, mpmath integrand, lower, upper)
CASES = [
    ("pow(x,2)", lambda x: x ** 2, "0", "1"),
    ("sin(x)", mp.sin, "0", "3.14159265358979"),
    ("exp(x)", mp.exp, "0", "1"),
    ("exp(x)", mp.exp, "1", "0"),
    ("div(1,plus(1,pow(x,2)))", lambda x: 1 / (1 + x ** 2), "-inf", "+inf"),
    ("exp(neg(pow(x,2)))", lambda x: mp.exp(-x ** 2), "-3", "+inf"),
    ("div(1,x)", lambda x: 1 / x, "1", "10"),
    ("sqrt(x)", mp.sqrt, "0", "4"),
    ("ln(x)", mp.ln, "1", "2"),
    ("pow(cos(x),2)", lambda x: mp.cos(x) ** 2, "0", "2"),
    ("times(x,exp(neg(x)))", lambda x: x * mp.exp(-x), "0", "+inf"),
    ("div(1,pow(x,2))", lambda x: 1 / x ** 2, "1", "+inf"),
    ("div(sin(x),x)", lambda x: mp.sin(x) / x, "1", "5"),
    ("times(exp(neg(x)),sin(x))", lambda x: mp.exp(-x) * mp.sin(x), "0", "10"),
    ("plus(pow(x,5),times(-3,x))", lambda x: x ** 5 - 3 * x, "-2", "3"),
    ("div(1,sqrt(plus(1,neg(pow(x,2)))))", lambda x: 1 / mp.sqrt(1 - x ** 2), "-0.5", "0.5"),
    ("tan(x)", mp.tan, "0", "1"),
    ("div(1,plus(1,pow(x,4)))", lambda x: 1 / (1 + x ** 4), "0", "+inf"),
    ("exp(x)", mp.exp, "-inf", "0"),
    ("div(1,plus(pow(x,2),4))", lambda x: 1 / (x ** 2 + 4), "-inf", "2"),
    ("times(x,x,x,x)", lambda x: x ** 4, "-1.5", "0.25"),
]


def bound(text):
    infinities = {"-inf": -mp.inf, "+inf": mp.inf}
    return infinities[text] if text in infinities else mp.mpf(text)


def main():
    print("# integrand | lower | upper | value (tools/gen_num_integral_cases.py)")
    for notation, f, lo, hi in CASES:
        a, b = bound(lo), bound(hi)
        value = mp.quad(f, [a, b])
        print(f"{notation} | {lo} | {hi} | {mp.nstr(value, 12, strip_zeros=False)}")


if __name__ == "__main__":
    main()
