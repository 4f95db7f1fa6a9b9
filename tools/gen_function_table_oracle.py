#!/usr/bin/env python3
"""The function table's oracle: sin(x) and x^3 - 2x tabulated on -3 to 3
by 0.25 with their derivative columns, as the table lays them out in
"FResult" (argument, y1, y1', y2, y2'), in radians.

How the values are made, independently of the C++ code: numpy evaluates
each function and its exact derivative (cos(x) and 3x^2 - 2) in float64 on
the same arguments (numpy.arange(-12, 13) / 4, exact in binary). Values are
printed with 15 significant digits; the table is compared to 10 (values)
and 6 (derivatives, which the table takes by central differences).

Rerun (deterministic; needs numpy, so the table is committed):
    /usr/bin/python3 tools/gen_function_table_oracle.py > tests/data/graph/function_table_oracle.txt
"""
import numpy as np

x = np.arange(-12, 13) / 4.0
columns = [x, np.sin(x), np.cos(x), x**3 - 2 * x, 3 * x**2 - 2]
print("# x\tsin(x)\tcos(x)\tx^3-2x\t3x^2-2")
for row in zip(*columns):
    print("\t".join("%.15g" % v for v in row))
