#!/usr/bin/env python3
"""Builds the hashed command-token table (a C++ source) from the rows of
tools/data/cmd_tokens.txt. Run by the build:

    python3 tools/gen_cmd_token_table.py DATA OUT.cpp [--stats]

Records 0-634 are the home slots of the 635 hash values; every hash value with
names keeps its first name (in code order) at home, and the other names take
the free records (home slots whose value has no name, then 635-742) chained
from their home slot. The script fails, and with it the build, when the table
does not hold exactly 743 rows, a code or a name repeats, a row is malformed,
or a name cannot be reached from the home slot of its hash. The hash and the
name comparison below are the ones the tokenizer uses (txt_token_table.cpp);
keep the two in step.
"""
import re
import sys
from pathlib import Path

ROWS = 743
HOME_SLOTS = 635
CHAIN_END = 0xFFFF
NAME_BYTES = 31  # kTxtTokenNameBytes less the NUL


def fail(message):
    sys.exit(f"gen_cmd_token_table: {message}")


def fold_letter(b):
    return b + 32 if 0x41 <= b <= 0x5A else b


def token_hash(text):
    n = len(text)
    if n == 0:
        return 0
    picks = (0, n // 2, n - 2 if n > 2 else n - 1)
    c = []
    for p in picks:
        b = text[p]
        if b == 0xEC and p + 1 < n and 0x01 <= text[p + 1] <= 0xDF:
            b = 0xED
        c.append(fold_letter(b))
    v = c[2] * 676 + c[1] * 26 + c[0] - 68191
    r = abs(v) % HOME_SLOTS  # remainder truncated toward zero, made positive
    return r


def names_equal(text, name):
    """True when the whole text spells the name as the tokenizer compares."""
    i = 0
    n = len(text)
    while i < n:
        if i >= len(name):
            return False
        t, m = text[i], name[i]
        if 0x80 <= t <= 0xFE:
            if i + 1 >= n or i + 1 >= len(name):
                return False
            same_letter = (0x01 <= text[i + 1] <= 0xDF) and {t, m} == {0xEC, 0xED}
            if t != m and not same_letter:
                return False
            if text[i + 1] != name[i + 1]:
                return False
            i += 2
            continue
        if fold_letter(t) != fold_letter(m):
            return False
        i += 1
    return i == len(name)


def parse_name(field, line_no):
    if not re.fullmatch(r"(?:[!-;=?-~]|<[0-9A-F]{4}>)+", field):
        fail(f"line {line_no}: bad name {field!r}")
    out = bytearray()
    for plain, pair in re.findall(r"([^<])|<([0-9A-F]{4})>", field):
        out += plain.encode("ascii") if plain else bytes.fromhex(pair)
    if 0 in out or len(out) > NAME_BYTES:
        fail(f"line {line_no}: a name holds a zero byte or is longer than {NAME_BYTES} bytes")
    return bytes(out)


def parse_rule(rule, word_class, line_no):
    if rule == "-":
        return (0, 0, 0, 0)
    if word_class == 1:
        fail(f"line {line_no}: a parameter word takes no argument rule")
    m = re.fullmatch(r"(\d+)-(\d+)", rule)
    if m:
        lo, hi = int(m.group(1)), int(m.group(2))
        if not (lo < hi <= 99):
            fail(f"line {line_no}: bad range {rule}")
        return (lo, hi, 0, 1)
    m = re.fullmatch(r"(\d+)\+", rule)
    if m:
        return (int(m.group(1)), 0, 0, 1)
    counts = [int(x) for x in rule.split("|")] if re.fullmatch(r"\d+(\|\d+)*", rule) else []
    if not counts or len(counts) > 4 or counts != sorted(set(counts)) or counts[-1] > 99:
        fail(f"line {line_no}: bad argument rule {rule}")
    allowed = tuple(counts + [0] * (4 - len(counts)))
    if allowed[3] == 1:
        fail(f"line {line_no}: a list ending in 1 would read as a range")
    return allowed


def read_rows(path):
    rows = []
    for line_no, line in enumerate(Path(path).read_text(encoding="ascii").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split()
        if len(fields) != 4 or not re.fullmatch(r"[0-9A-F]{4}", fields[0]):
            fail(f"line {line_no}: expected code, name, class, rule")
        code = int(fields[0], 16)
        if fields[2] not in ("0", "1"):
            fail(f"line {line_no}: word class must be 0 or 1")
        word_class = int(fields[2])
        rows.append((code, parse_name(fields[1], line_no), word_class,
                     parse_rule(fields[3], word_class, line_no)))
    return rows


def check_unique(rows):
    if len(rows) != ROWS:
        fail(f"{len(rows)} rows, expected {ROWS}")
    codes, names = set(), set()
    for code, name, _, _ in rows:
        if code == 0 or code in codes:
            fail(f"code {code:04X} is zero or repeats")
        if name in names:
            fail(f"name {name!r} repeats")
        codes.add(code)
        names.add(name)


def place(rows):
    """Record number -> row index, and each record's chain link."""
    slots = [None] * ROWS
    link = [CHAIN_END] * ROWS
    waiting = []
    for index, (_, name, _, _) in enumerate(rows):
        h = token_hash(name)
        if slots[h] is None:
            slots[h] = index
        else:
            waiting.append((h, index))
    free = [r for r in range(ROWS) if slots[r] is None]
    if len(free) != len(waiting):
        fail("internal: free records and overflow names differ in number")
    tail = {}
    for (h, index), record in zip(waiting, free):
        slots[record] = index
        link[tail.get(h, h)] = record
        tail[h] = record
    return slots, link


def walk(slots, link, rows, text):
    """Compares made and the record found by the tokenizer's lookup walk."""
    record, compares = token_hash(text), 0
    while record != CHAIN_END:
        compares += 1
        if names_equal(text, rows[slots[record]][1]):
            return compares, record
        record = link[record]
    return compares, None


def check_reachable(slots, link, rows):
    total, longest = 0, 0
    for record in range(ROWS):
        name = rows[slots[record]][1]
        compares, found = walk(slots, link, rows, name)
        if found != record:
            fail(f"name {name!r} is not reachable from its home slot {token_hash(name)}")
        total += compares
        longest = max(longest, compares)
    return total / ROWS, longest


def c_string(name):
    return '"' + "".join(
        chr(b) if (0x30 <= b <= 0x39 or 0x41 <= b <= 0x5A or 0x61 <= b <= 0x7A or b == 0x5F)
        else f"\\{b:03o}" for b in name) + '"'


def write_source(out, slots, link, rows):
    lines = [
        "// Generated by tools/gen_cmd_token_table.py from tools/data/cmd_tokens.txt;",
        "// edit the rows there.",
        '#include "algebra/text/cmd_token.h"',
        "",
        "namespace tl {",
        "",
        "const CmdToken kCmdTokenTable[kCmdTokenCount + 1] = {",
    ]
    for record in range(ROWS):
        code, name, word_class, rule = rows[slots[record]]
        lines.append(f"    {{0x{code:04X}, {c_string(name)}, {word_class}, "
                     f"{{{rule[0]}, {rule[1]}, {rule[2]}, {rule[3]}}}, 0x{link[record]:04X}}},"
                     f"  // {record}")
    lines += ["    {0, nullptr, 0, {0, 0, 0, 0}, 0},", "};", "", "}  // namespace tl", ""]
    text = "\n".join(lines)
    path = Path(out)
    if not path.exists() or path.read_text(encoding="ascii") != text:
        path.write_text(text, encoding="ascii")


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--stats"):
        sys.exit(__doc__)
    rows = read_rows(argv[1])
    check_unique(rows)
    slots, link = place(rows)
    average, longest = check_reachable(slots, link, rows)
    write_source(argv[2], slots, link, rows)
    if len(argv) == 4:
        print(f"average walk {average:.3f} compares, longest {longest}")


if __name__ == "__main__":
    main(sys.argv)
