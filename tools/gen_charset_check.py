#!/usr/bin/env python3
"""Checks the handheld's letter pages against Unicode's own case pairs:

    python3 tools/gen_charset_check.py src/convert/charset/calc_char_converter.cpp

Reads the rows of the capital page (lead byte 0xEC) and the small page (lead
byte 0xED) from the source, and confirms with Python's unicodedata that for
every trail byte from 01 to A0 the small page holds the small letter of the
capital page's letter: same character name with SMALL for CAPITAL, and the
same letter lower-cased. The one exception is trail byte 39, capital I with
dot above beside the dotless small i, which are no case pair. Exits non-zero
and lists the trail bytes that disagree.
"""
import re
import sys
import unicodedata

ROW = re.compile(r"\{0x([0-9A-F]{2}), 0x([0-9A-F]{2}), 0x([0-9A-F]{4}), (\d+)\},")
EXCEPTION = 0x39


def page(source, lead):
    block = re.search(r"// lead %s begin\n(.*?)// lead %s end" % (lead, lead), source, re.S)
    if block is None:
        raise SystemExit("no rows of lead byte %s" % lead)
    table = {}
    for first, last, unit, step in ROW.findall(block.group(1)):
        first, last, unit, step = int(first, 16), int(last, 16), int(unit, 16), int(step)
        for t in range(first, last + 1):
            table[t] = unit + (t - first) * step
    return table


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        source = f.read()
    capitals, smalls = page(source, "EC"), page(source, "ED")
    wrong = []
    for t in range(0x01, 0xA1):
        big, small = capitals.get(t), smalls.get(t)
        if big is None or small is None:
            wrong.append("%02X: no entry" % t)
            continue
        if t == EXCEPTION:
            if (big, small) != (0x0130, 0x0131):
                wrong.append("%02X: U+%04X U+%04X" % (t, big, small))
            continue
        name = unicodedata.name(chr(big)).replace("CAPITAL", "SMALL")
        if unicodedata.name(chr(small)) != name or chr(big).lower() != chr(small):
            wrong.append("%02X: U+%04X U+%04X" % (t, big, small))
    if wrong:
        print("small page is not the lower case of the capital page:", file=sys.stderr)
        print("\n".join(wrong), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
