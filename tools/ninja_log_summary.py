#!/usr/bin/env python3
"""Where a build's time went, from its .ninja_log: the summed step times by
folder and kind of step, and the slowest steps.

    tools/ninja_log_summary.py build/dev [--top 20]

Each step's time is its wall time; with as many jobs as cores it is close to the
CPU time the step took. Only the last run of each output counts, so an
incremental build shows what it rebuilt.
"""
import argparse
import os
import sys


def read_log(path):
    steps = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        header = f.readline()
        if not header.startswith("# ninja log"):
            raise SystemExit(f"{path}: not a ninja log")
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 5:
                continue
            start, end, _mtime, output = int(parts[0]), int(parts[1]), parts[2], parts[3]
            # A later entry for the same output is a rebuild: it replaces the earlier.
            steps[output] = (start, end)
    return steps


def kind_of(output):
    if output.endswith(".pch") or output.endswith(".gch"):
        return "pch"
    if output.endswith(".o") or output.endswith(".obj"):
        return "compile"
    if output.endswith(".a") or output.endswith(".so"):
        return "archive"
    base = os.path.basename(output)
    if "." not in base or base.endswith("_fuzz") or base.endswith("_tests"):
        return "link"
    return "other"


def folder_of(output):
    # CMake puts a target's steps under <folder>/CMakeFiles/<target>.dir/...
    parts = output.split("/")
    if parts[0] in ("src", "tests", "fuzz", "bench"):
        return parts[0]
    return "other"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build", help="build folder holding .ninja_log")
    ap.add_argument("--top", type=int, default=20, help="number of slowest steps to list")
    args = ap.parse_args()
    log = os.path.join(args.build, ".ninja_log")
    if not os.path.exists(log):
        print(f"no {log}", file=sys.stderr)
        return 1
    steps = read_log(log)
    total = sum(e - s for s, e in steps.values()) / 1000.0
    if total <= 0:
        print("ninja log: no steps")
        return 0
    groups = {}
    counts = {}
    for out, (s, e) in steps.items():
        key = (folder_of(out), kind_of(out))
        groups[key] = groups.get(key, 0) + (e - s) / 1000.0
        counts[key] = counts.get(key, 0) + 1
    span = (max(e for _, e in steps.values()) - min(s for s, _ in steps.values())) / 1000.0
    print(f"ninja log: {len(steps)} steps, {total:.0f} s summed, {span:.0f} s from first to last")
    print(f"{'folder':8} {'kind':8} {'steps':>6} {'seconds':>9} {'share':>6}")
    for key in sorted(groups, key=lambda k: -groups[k]):
        print(f"{key[0]:8} {key[1]:8} {counts[key]:6d} {groups[key]:9.0f} {100 * groups[key] / total:5.1f}%")
    print(f"slowest {args.top} steps:")
    for out, (s, e) in sorted(steps.items(), key=lambda kv: kv[1][0] - kv[1][1])[: args.top]:
        print(f"{(e - s) / 1000.0:8.1f} s  {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
