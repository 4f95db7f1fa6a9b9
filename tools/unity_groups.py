#!/usr/bin/env python3
"""Puts the test files of one program into unity groups whose files declare no
file-level name twice, so that a unit compiles without renaming anything.

    tools/unity_groups.py --batch 8 FILE... > groups.txt

Prints "<group> <file>" lines; a file that shares a name with every open group
starts a new one. The names are found by their look, not by a parser: a
declaration at the start of a line (struct, class, enum, using, a variable or a
function), a macro. Files are taken in the order given, so a new file moves only
the groups after it.
"""
import argparse
import re
import sys

TYPE = re.compile(r"^(?:template\s*<[^>]*>\s*)?(?:struct|class|union|enum(?:\s+class)?)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)")
ALIAS = re.compile(r"^using\s+(\w+)\s*=")
USING = re.compile(r"^using\s+(?!namespace\b)[\w:]*::(\w+)\s*;")
MACRO = re.compile(r"^#\s*define\s+(\w+)")
# The variable after a type's closing brace: "} g_calls;"
AFTER_TYPE = re.compile(r"^\}\s*(\w+)\s*(?:;|=|\[)")
# A variable or function: words and qualifiers, then the name, then ( = [ { or ;
DECL = re.compile(r"^(?!return\b|TEST|INSTANTIATE|MATCHER|ACTION|namespace\b|#|//|\}|case\b)"
                  r"(?:[\w:<>,*&\[\]]+\s+|[\w:<>,]+[*&]+\s*)+?[*&]*(\w+)\s*(?:\(|=|\[|\{|;)")
KEYWORDS = {"const", "constexpr", "static", "inline", "operator", "if", "for", "while", "switch",
            "sizeof", "alignas", "decltype", "noexcept", "override", "final", "main"}


CALL = re.compile(r"(?<![\w.>:~])([A-Za-z_]\w*)\s*\(")
ENUMERATOR = re.compile(r"(?:^|[{,])\s*([A-Za-z_]\w*)\s*(?==|,|}|$)")
UNSCOPED_ENUM = re.compile(r"^enum\s+(?!class\b|struct\b)")


def names_of(path):
    """The names a file declares at file level, the names it takes in with a
    using-declaration, and the functions it calls that it does not declare (a
    name of the file would hide a helper of the same name from a shared header)."""
    declared, used, called = set(), set(), set()
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return declared, used, called
    in_enum = False
    for line in text.splitlines():
        code = line.split("//", 1)[0]
        called.update(CALL.findall(code))
        if in_enum:
            # An unscoped enum's enumerators are file-level names too.
            declared.update(ENUMERATOR.findall(code.split("}", 1)[0]))
            in_enum = "}" not in code
            continue
        if not line or line[0] in " \t":
            continue
        if UNSCOPED_ENUM.match(line):
            body = code.split("{", 1)
            if len(body) == 2:
                declared.update(ENUMERATOR.findall(body[1].split("}", 1)[0]))
            in_enum = "}" not in code
        m = USING.match(line)
        if m:
            used.add(m.group(1))
            continue
        for rx in (TYPE, ALIAS, MACRO, AFTER_TYPE, DECL):
            m = rx.match(line)
            if m and m.group(1) not in KEYWORDS:
                declared.add(m.group(1))
                break
    return declared, used, called - declared


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--batch", type=int, default=8)
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    groups = []  # [declared, used and called, count]
    for path in args.files:
        declared, used, called = names_of(path)
        outside = used | called
        for i, (gdecl, goutside, count) in enumerate(groups):
            if count >= args.batch:
                continue
            if declared & gdecl or declared & goutside or outside & gdecl:
                continue
            gdecl |= declared
            goutside |= outside
            groups[i][2] += 1
            print(f"{i} {path}")
            break
        else:
            groups.append([set(declared), set(outside), 1])
            print(f"{len(groups) - 1} {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
