#!/usr/bin/env python3
"""Builds the catalog's table of built-in entries (a C++ source) from
tools/data/catalog_entries.txt, checked against the command-token rows of
tools/data/cmd_tokens.txt. Run by the build:

    python3 tools/gen_catalog_table.py ENTRIES TOKENS OUT.cpp

The script fails, and with it the build, unless:
- the lists hold 214 functions, 194 system variables and 307 commands, 715 in
  all, and no text repeats;
- each list holds exactly its members: the functions every function row but
  the excluded ones, and e^; the system variables every system-variable row
  but the excluded ones; the commands every operator word, four constants,
  every command row but the excluded ones, and the operator texts;
- every style follows its list's rule, and every text fits a catalog row with
  its decoration.
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from gen_cmd_token_table import c_string, read_rows  # noqa: E402

LIST_COUNTS = {"F": 214, "S": 194, "C": 307}
LIST_NUMBER = {"F": 0, "S": 1, "C": 2}  # the page type that shows the list alone
ROW_BYTES = 19  # a catalog page row, its NUL included


def fail(message):
    sys.exit(f"gen_catalog_table: {message}")


def parse_text(field):
    """<LLSS> is a two-byte character, <XX> one byte; the rest stands as itself."""
    if not re.fullmatch(r"(?:[!-;=?-~]|<[0-9A-F]{2}>|<[0-9A-F]{4}>)+", field):
        return None
    out = bytearray()
    for plain, code in re.findall(r"([^<])|<([0-9A-F]{2}|[0-9A-F]{4})>", field):
        out += plain.encode("ascii") if plain else bytes.fromhex(code)
    return bytes(out)


def texts(*fields):
    return {parse_text(f) for f in fields}


FUNCTIONS_EXCLUDED = texts("apply", "completeSqr", "conicsForm", "cursor", "element", "exp",
                           "finCalc", "getFinVal", "iFunc", "insert", "move", "ncrln", "select",
                           "<E0B4>")
FUNCTIONS_EXTRA = texts("<EE02>^")
SYSTEM_EXCLUDED = texts("FactAc", "Fvaluec", "Meanc", "Probc", "Seed", "randResult",
                        "<ED7C><EDF2>c",
                        *(f"{v}<ECFE>{s}" for v in "abc"
                          for s in ("<ECF0>", "<ECF1>", "<ECF2>", "E<ECF0>")))
COMMANDS_CONSTANTS = texts("<EE01>", "<EE03>", "<EE04>", "<EE05>")
COMMANDS_EXCLUDED = texts("CheckNaturalNum", "Done", "MeanBox", "Receive", "Send", "<E914>")
OPERATOR_TEXTS = texts("+", "-", "<EE10>", "/", "^", "^2", "^(-1)", "=", "<3C>", "<3E>", "!", "%",
                       "|", ":=", "#", "'", '"')
SPACED = texts("and", "or", "xor", "Step", "To")
FUNCTIONS_PLAIN = texts("cmpdFV", "cmpdIR", "cmpdN", "cmpdPmt", "cmpdPV")
FUNCTIONS_SPACED = texts("convEff", "convNom")


def group(code):
    if 0xE001 <= code <= 0xE009:
        return 1
    if 0xE020 <= code <= 0xE3FF:
        return 2
    if 0xE401 <= code <= 0xE40B:
        return 3
    if 0xE410 <= code <= 0xE7FF:
        return 4
    if 0xE810 <= code <= 0xEBFF:
        return 6
    return 0


def read_entries(path):
    entries = []
    for line_no, line in enumerate(Path(path).read_text(encoding="ascii").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split()
        if len(fields) != 3 or fields[0] not in LIST_COUNTS or fields[2] not in "0123":
            fail(f"line {line_no}: expected list (F, S or C), text, style (0-3)")
        text = parse_text(fields[1])
        if text is None:
            fail(f"line {line_no}: bad text {fields[1]!r}")
        entries.append((fields[0], text, int(fields[2]), line_no))
    return entries


def admits_argument(rule):
    return rule[3] == 1 or any(rule)  # every range reaches past 0


def expected_members(rows):
    by_group = {}
    for code, name, _, _ in rows:
        by_group.setdefault(group(code), set()).add(name)
    return {
        "F": (by_group[2] - FUNCTIONS_EXCLUDED) | FUNCTIONS_EXTRA,
        "S": by_group[4] - SYSTEM_EXCLUDED,
        "C": by_group[1] | COMMANDS_CONSTANTS | (by_group[6] - COMMANDS_EXCLUDED) | OPERATOR_TEXTS,
    }


def expected_style(lst, text, rules):
    if lst == "S":
        return 0
    if lst == "F":
        return 0 if text in FUNCTIONS_PLAIN else 2 if text in FUNCTIONS_SPACED else 1
    if text in SPACED:
        return 3
    if text == b"LogP":
        return 2
    rule = rules.get(text)
    return 2 if rule is not None and admits_argument(rule) else 0


def decoration_bytes(lst, style):
    # Page 0 adds "(" to every function, whatever its style in the all list.
    return max({0: 0, 1: 1, 2: 1, 3: 2}[style], 1 if lst == "F" else 0)


def check(entries, rows):
    if len(entries) != sum(LIST_COUNTS.values()):
        fail(f"{len(entries)} entries, expected {sum(LIST_COUNTS.values())}")
    seen = set()
    members = {lst: set() for lst in LIST_COUNTS}
    rules = {name: rule for _, name, _, rule in rows}
    for lst, text, style, line_no in entries:
        if text in seen:
            fail(f"line {line_no}: {text!r} repeats")
        seen.add(text)
        members[lst].add(text)
        want = expected_style(lst, text, rules)
        if style != want:
            fail(f"line {line_no}: style {style}, the rule gives {want}")
        if len(text) + decoration_bytes(lst, style) + 1 > ROW_BYTES:
            fail(f"line {line_no}: {text!r} does not fit a row with its decoration")
    for lst, want in expected_members(rows).items():
        if len(members[lst]) != LIST_COUNTS[lst]:
            fail(f"list {lst} holds {len(members[lst])} entries, expected {LIST_COUNTS[lst]}")
        if members[lst] != want:
            extra = sorted(members[lst] - want)
            missing = sorted(want - members[lst])
            fail(f"list {lst}: not members {extra}, missing {missing}")


def write_source(out, entries):
    lines = [
        "// Generated by tools/gen_catalog_table.py from tools/data/catalog_entries.txt;",
        "// edit the entries there.",
        '#include "algebra/text/txt_catalog_table.h"',
        "",
        "namespace tl {",
        "",
        "const TxtCatalogEntry kTxtCatalogEntries[kTxtCatalogBuiltIns] = {",
    ]
    for lst, text, style, _ in entries:
        lines.append(f"    {{{c_string(text)}, {LIST_NUMBER[lst]}, {style}}},")
    lines += ["};", "", "}  // namespace tl", ""]
    text = "\n".join(lines)
    path = Path(out)
    if not path.exists() or path.read_text(encoding="ascii") != text:
        path.write_text(text, encoding="ascii")


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    entries = read_entries(argv[1])
    check(entries, read_rows(argv[2]))
    write_source(argv[3], entries)


if __name__ == "__main__":
    main(sys.argv)
