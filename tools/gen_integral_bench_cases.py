#!/usr/bin/env python3
"""The fixed integrands of the integration benchmark, one per line, for
bench/algebra/calculus/integrate.cpp and tools/bench_sympy_integrate.py.

Fifty integrands across the integrator's stages: polynomials and powers of
linear bases, the table of elementary functions, rational functions
(partial fractions, repeated factors, quadratic and biquadratic
denominators, the resultant step), products with one transcendental factor,
polynomials in a logarithm, square roots of linear and quadratic
polynomials, substitution and the half-angle retry. Each is written in the
common syntax of tools/gen_simplify_cases.py (which other systems read as it
stands) and in the handheld's typed text.

Lines:
    B|<typed integrand>|<common syntax>

Rerun:
    python3 tools/gen_integral_bench_cases.py > tests/data/integral_bench_cases.txt
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_simplify_cases import to_typed  # noqa: E402

INTEGRANDS = [
    # polynomials, linear powers, the table
    "3*x^5-2*x^2+7", "(2*x+1)^7", "(3*x-2)^(-1/2)", "sin(3*x+1)", "cosh(x/2)",
    "atan(2*x)", "ln(5*x-2)", "x^(2/3)+x^(-3)", "asin(x/2)", "tanh(x)",
    # rational functions
    "1/(x^2+1)", "1/(x^2-1)", "(2*x+3)/(x^2+3*x+5)", "1/(x+1)^3", "x^2/(x^3+2)",
    "1/(x^4+1)", "(x+5)/((x+1)^2*(x^2+1))", "(x^3+x)/(x^2+4*x+4)", "1/((x+1)*(x-2)*(x+3))",
    "x^2/(x^4+3*x^2+2)",
    # products with one transcendental factor
    "x^2*exp(x)", "x*cos(x)", "x^2*cos(x)", "x*sinh(x)", "x^3*sin(2*x)",
    "(x^2+1)*exp(3*x)", "x*acos(x)", "x^4*exp(-x)",
    # polynomials in a logarithm
    "x*ln(x)^2", "x^2*ln(x)", "ln(x)^3", "(2*x+1)*ln(x)^2",
    # square roots
    "(x^2+1)^(-1/2)", "(1-x^2)^(-1/2)", "1/((x+2)*sqrt(x+1))", "1/((x-2)*sqrt(x+1))",
    "x^2*(3*x+1)^(-1/2)", "(4-x^2)^(1/2)", "x*(x^2+4*x)^(-1/2)", "(x^2+x+1)^(-3/2)",
    "1/(1+sqrt(x))",
    # substitution and the half-angle retry
    "2*x*cos(x^2)", "3*x*exp(x^2)", "x^3*(x^4+1)^(-1/2)", "sin(x)*cos(x)^3",
    "1/(2+cos(x))", "exp(x)/(1+exp(2*x))", "cos(x)^(-4)", "ln(x)/x", "sin(x)^2",
]


def main():
    assert len(INTEGRANDS) == 50
    for text in INTEGRANDS:
        sys.stdout.write(f"B|{to_typed(text)}|{text}\n")


if __name__ == "__main__":
    main()
