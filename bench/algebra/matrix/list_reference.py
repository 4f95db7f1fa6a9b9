#!/usr/bin/env python3
"""The reference of bench_lists: Python's sorted and statistics.median on the
same 999 values, and numpy's fft (python3-numpy from Debian) on the same 1024
points, timed here.

Input: a file of numbers, one a line: the 999 list values, then the 1024
transform points.
Output: one line per calculation, "NAME SECONDS", the best of five runs.
"""
import statistics
import sys
import time

import numpy as np


def best(fn):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    with open(sys.argv[1]) as f:
        values = [float(line) for line in f if line.strip()]
    data, points = values[:999], np.array(values[999:999 + 1024])
    print("sort", best(lambda: sorted(data)))
    print("median", best(lambda: statistics.median(data)))
    print("fft", best(lambda: np.fft.fft(points)))


if __name__ == "__main__":
    main()
