#!/usr/bin/env python3
"""Records what the number engine of a given commit returns for the cases of
tests/numbers/number_equality_cases.h, as block digests, into
tests/data/number_equality_digests.txt.

The committed table was made from the engine before its speed work:

    tools/gen_number_equality_table.py eff08f6

The commit is checked out into a temporary worktree, its number library is
built in release mode there, and tools/number_equality_table.cpp (with the
cases header of this tree) is compiled against it and run.

With --dump NAME BLOCK the inputs and results of one block are printed instead,
to see which input a changed digest comes from.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "tests", "data", "number_equality_digests.txt")


def run(*cmd, **kw):
    subprocess.run(cmd, check=True, **kw)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("commit")
    ap.add_argument("-o", "--output", default=TABLE)
    ap.add_argument("--dump", nargs=2, metavar=("NAME", "BLOCK"))
    args = ap.parse_args()

    tmp = tempfile.mkdtemp(prefix="number-equality-")
    tree = os.path.join(tmp, "tree")
    build = os.path.join(tmp, "build")
    try:
        run("git", "-C", ROOT, "worktree", "add", "--detach", tree, args.commit,
            stdout=subprocess.DEVNULL)
        run("cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
            "-DTL_BUILD_TESTS=OFF", "-DTL_BUILD_BENCH=OFF", stdout=subprocess.DEVNULL)
        run("cmake", "--build", build, "--target", "tl_numbers", stdout=subprocess.DEVNULL)
        gen = os.path.join(tmp, "number_equality_table")
        libs = [os.path.join(build, "src", d, "libtl_%s.a" % d)
                for d in ("numbers", "base", "platform")]
        run("c++", "-O2", "-std=gnu++20", "-I", os.path.join(tree, "src"),
            "-I", os.path.join(ROOT, "tests"),
            os.path.join(ROOT, "tools", "number_equality_table.cpp"), *libs, "-o", gen)
        if args.dump:
            run(gen, *args.dump)
            return
        out = subprocess.run([gen], check=True, capture_output=True, text=True).stdout
        header = ("# Block digests of tests/numbers/number_equality_cases.h on the engine of\n"
                  "# commit %s, made by tools/gen_number_equality_table.py.\n" % args.commit)
        with open(args.output, "w") as f:
            f.write(header + out)
    finally:
        subprocess.run(["git", "-C", ROOT, "worktree", "remove", "--force", tree],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
