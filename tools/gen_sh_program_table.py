#!/usr/bin/env python3
"""Assembles the hand-written test programs of the arithmetic machine with a
cross-assembler and writes their instruction words to
tests/data/sh_program_words.txt, against which a test checks the words that
were written by hand.

Sources, read from the test files themselves:
- tests/numbers/sh_programs.h: programs, one line {0xWORD, "text"} per
  instruction inside an ShProgram {"name", {...}}; a line with an empty text
  continues the data item above it (a .long takes two words).
- tests/numbers/sh_cpu_ops_test.cpp: single instructions, in cases that begin
  {"text", 0xWORD, ...}.

Each program is assembled alone at address 0, in the handheld processor's
mode, which refuses opcodes that processor lacks:
    sh4-linux-gnu-as --isa=sh3 -big
and its .text section is taken with sh4-linux-gnu-objcopy (Debian package
binutils-sh4-linux-gnu). Build and CI do not need the assembler: the table is
committed. After changing a program, run from the top folder:
    python3 tools/gen_sh_program_table.py
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAMS = os.path.join(ROOT, "tests", "numbers", "sh_programs.h")
SINGLES = os.path.join(ROOT, "tests", "numbers", "sh_cpu_ops_test.cpp")
OUT = os.path.join(ROOT, "tests", "data", "sh_program_words.txt")

PROGRAM_START = re.compile(r'ShProgram\s+\w+\{"([\w]+)",\s*\{')
LINE = re.compile(r'\{0x([0-9A-Fa-f]{4}),\s*"([^"]*)"\}')
SINGLE = re.compile(r'\{"([^"]+)",\s*0x([0-9A-Fa-f]{4}),')


def read_programs(path):
    """(name, [source line]) for each program, in file order."""
    programs, current = [], None
    with open(path) as f:
        for line in f:
            start = PROGRAM_START.search(line)
            if start:
                current = (start.group(1), [])
                programs.append(current)
                continue
            if current is None:
                continue
            for _, text in LINE.findall(line):
                if text:
                    current[1].append(text)
            if line.strip().startswith("}};"):
                current = None
    return programs


def read_singles(path):
    seen, singles = set(), []
    with open(path) as f:
        for text, _ in SINGLE.findall(f.read()):
            if text not in seen:
                seen.add(text)
                singles.append((text, [text]))
    return singles


def assemble(lines):
    with tempfile.TemporaryDirectory() as tmp:
        src, obj, binary = (os.path.join(tmp, n) for n in ("p.s", "p.o", "p.bin"))
        with open(src, "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run(["sh4-linux-gnu-as", "--isa=sh3", "-big", "-o", obj, src], check=True)
        subprocess.run(["sh4-linux-gnu-objcopy", "-O", "binary", "-j", ".text", obj, binary],
                       check=True)
        with open(binary, "rb") as f:
            data = f.read()
    return ["%04X" % (data[i] << 8 | data[i + 1]) for i in range(0, len(data), 2)]


def main():
    entries = read_programs(PROGRAMS) + read_singles(SINGLES)
    if not entries:
        sys.exit("no programs found")
    with open(OUT, "w") as out:
        out.write("# Instruction words of the arithmetic machine's test programs, made by\n")
        out.write("# tools/gen_sh_program_table.py with the cross-assembler.\n")
        out.write("# name<TAB>words\n")
        for name, lines in entries:
            out.write("%s\t%s\n" % (name, " ".join(assemble(lines))))
    print("%d programs written to %s" % (len(entries), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
