#!/usr/bin/env python3
"""Makes the packed add-in fixtures of tests/data/szdd.

Each case is a deterministic plain file (NAME.plain) and the same file packed
by Debian's mscompress (NAME.tla); msexpand must give the plain bytes back
before anything is written. Run once (apt-get install mscompress) and commit
the output: python3 tools/gen_szdd_fixtures.py
"""
import os
import random
import shutil
import subprocess
import tempfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "szdd")


def cases():
    rng = random.Random(20261215)
    yield "text", b"hello hello hello world\n" * 40
    # Longer than the 4096-byte window, with matches that reach back across it.
    words = [bytes(rng.choice(b"abcdefgh") for _ in range(rng.randint(2, 9))) for _ in range(60)]
    yield "window", b" ".join(rng.choice(words) for _ in range(2500))
    # Bytes that rarely repeat: mostly literals.
    yield "noise", bytes(rng.randrange(256) for _ in range(3000))
    # Runs of blanks match the window's initial fill.
    yield "blanks", b" " * 700 + b"x" + b" " * 33
    # (mscompress 0.4 packs a one-byte file wrongly, so there is no such case.)


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, plain in cases():
            src = os.path.join(work, name + ".plain")
            with open(src, "wb") as f:
                f.write(plain)
            subprocess.run(["mscompress", src], check=True, stdout=subprocess.DEVNULL)
            packed = src + "_"
            back = os.path.join(work, name + ".back")
            subprocess.run(["msexpand"], stdin=open(packed, "rb"), stdout=open(back, "wb"), check=True)
            with open(back, "rb") as f:
                assert f.read() == plain, name
            shutil.copyfile(src, os.path.join(OUT, name + ".plain"))
            shutil.copyfile(packed, os.path.join(OUT, name + ".tla"))


if __name__ == "__main__":
    main()
