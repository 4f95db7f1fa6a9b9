#!/usr/bin/env python3
"""Builds the handheld's message table (a C++ source) from the message texts
under tools/data. Run by the build:

    python3 tools/gen_os_messages.py DATA_DIR OUT.cpp

DATA_DIR holds os_messages_en.txt (the English texts, handheld bytes written
as escapes) and os_messages_fr.txt, _de.txt, _pt.txt and _es.txt (the
translations, in UTF-8). A row is an id, a tab and a text; lines starting with
'#' and blank lines are skipped. In every file \\r is byte 13, \\\\ a backslash
and \\xHH a byte. A translation's other characters go through code page 1252
and the handheld's PC character map (ASCII stays as it is; accented letters
and symbols become two-byte handheld characters). An id that a translation
lacks takes the English text.

The script fails, and with it the build, on a malformed row, an id outside
0 to 2278 or given twice, a translation of an id without English text, or a
character that the handheld cannot show.
"""
import sys
from pathlib import Path

SLOTS = 2280          # ids 0 to 2278 hold texts; slot 2279 is null
LAST_ID = SLOTS - 2
# The five tables in the order of the generated arrays.
LANGUAGES = (("en", "English"), ("fr", "French"), ("de", "German"),
             ("pt", "Portuguese"), ("es", "Spanish"))

# Code page 1252 to handheld codes: single pairs, then ranges
# (first, last, first handheld code) that win where they overlap.
PC_PAIRS = (
    (159, 0xEC20), (255, 0xED20), (223, 0xED1F), (185, 0xEDF1), (178, 0xEDF2),
    (179, 0xEDF3), (162, 0xEE59), (163, 0xEE5A), (167, 0xEE70), (181, 0xED72),
    (176, 0xEE06), (164, 0xEE73), (128, 0xEE5E), (161, 0xEE58), (191, 0xEE57),
    (168, 0xEE38), (180, 0xEE09), (188, 0xEE6D), (189, 0xEE6E), (190, 0xEE6F),
    (186, 0xEE3F), (170, 0xEE3E), (183, 0xEE92), (215, 0xEE10), (177, 0xEE14),
    (247, 0xEE15), (171, 0xEE17), (187, 0xEE18), (182, 0xEE72), (165, 0xEE5B),
    (131, 0xEE5F), (133, 0xEE8F), (136, 0xEE3B), (138, 0xEC50), (140, 0xEC49),
    (142, 0xEC5E), (145, 0xEE2C), (146, 0xEE2D), (147, 0xEE2F), (148, 0xEE2E),
    (149, 0xEE9B), (152, 0xEE3C), (154, 0xED50), (156, 0xED49), (158, 0xED5E),
    (166, 0xEE75), (169, 0xEE8D), (173, 0xEE32), (174, 0xEE8E),
)
PC_RANGES = ((224, 246, 0xED01), (248, 254, 0xED18), (192, 214, 0xEC01), (216, 223, 0xEC18))


def pc_char_map():
    table = dict(PC_PAIRS)
    for first, last, code in PC_RANGES:
        for i in range(last - first + 1):
            table[first + i] = code + i
    return table


PC_MAP = pc_char_map()


class DataError(Exception):
    pass


def handheld_bytes(ch):
    """The handheld bytes of one character of a translation."""
    if 32 <= ord(ch) < 127:
        return bytes([ord(ch)])
    try:
        pc = ch.encode("cp1252")[0]
    except UnicodeEncodeError:
        raise DataError(f"no code-page-1252 form for {ch!r}")
    code = PC_MAP.get(pc)
    if code is None:
        raise DataError(f"the handheld has no character for {ch!r}")
    return bytes([code >> 8, code & 0xFF])


def decode_text(text, translated):
    out = bytearray()
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == "\\":
            nxt = text[i + 1:i + 2]
            if nxt == "r":
                out.append(13)
                i += 2
            elif nxt == "\\":
                out.append(0x5C)
                i += 2
            elif nxt == "x" and len(text) >= i + 4:
                try:
                    out.append(int(text[i + 2:i + 4], 16))
                except ValueError:
                    raise DataError(f"bad escape {text[i:i + 4]!r}")
                i += 4
            else:
                raise DataError(f"bad escape {text[i:i + 2]!r}")
            continue
        if translated:
            out += handheld_bytes(ch)
        elif 32 <= ord(ch) < 127:
            out.append(ord(ch))
        else:
            raise DataError(f"write {ch!r} as an escape")
        i += 1
    if not out:
        raise DataError("empty text")
    if 0 in out:
        raise DataError("a text cannot hold byte 0")
    return bytes(out)


def read_texts(path, translated):
    texts = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        try:
            ident, sep, text = line.partition("\t")
            if not sep or not ident.isdigit():
                raise DataError("expected an id, a tab and a text")
            ident = int(ident)
            if ident > LAST_ID:
                raise DataError(f"id {ident} is past {LAST_ID}")
            if ident in texts:
                raise DataError(f"id {ident} is given twice")
            texts[ident] = decode_text(text, translated)
        except DataError as e:
            sys.exit(f"{path}:{number}: {e}")
    return texts


def c_literal(data):
    out = ['"']
    for b in data:
        if b in (0x22, 0x5C, 0x3F):  # quote, backslash, and ? (no trigraphs)
            out.append("\\" + chr(b))
        elif 32 <= b < 127:
            out.append(chr(b))
        else:
            out.append("\\%03o" % b)  # always three digits: never runs into the next
    out.append('"')
    return "".join(out)


def build(data_dir):
    english = read_texts(data_dir / "os_messages_en.txt", False)
    tables = []
    for suffix, name in LANGUAGES:
        if suffix == "en":
            texts = english
        else:
            path = data_dir / f"os_messages_{suffix}.txt"
            texts = read_texts(path, True)
            for ident in texts:
                if ident not in english:
                    sys.exit(f"{path}: id {ident} has no English text to translate")
        rows = []
        for ident in range(SLOTS - 1):
            text = texts.get(ident, english.get(ident, b""))
            rows.append(f"        {c_literal(text)},  // {ident}")
        rows.append("        nullptr,")
        tables.append(f"    {{  // {name}\n" + "\n".join(rows) + "\n    },")
    return (
        "// Generated by tools/gen_os_messages.py from tools/data/os_messages_*.txt.\n"
        "// Do not edit: change the texts there.\n"
        '#include "os/os_message_table.h"\n\n'
        "namespace tl {\n\n"
        "const char* const kOsMessageTexts[kOsMessageLanguages][kOsMessageSlots] = {\n"
        + "\n".join(tables) + "\n};\n\n"
        "}  // namespace tl\n")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    Path(argv[2]).write_text(build(Path(argv[1])), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
