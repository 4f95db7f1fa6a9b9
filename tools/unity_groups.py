#!/usr/bin/env python3
"""Puts the files of one target into unity groups whose files declare no
file-level name twice, so that a unit compiles without renaming anything.

    tools/unity_groups.py --batch 8 FILE... > groups.txt

Prints "<group> <file>" lines (a file not yet generated, or one with a
file-level using-directive, is left out and compiles on its own); a file that shares a name with every open group
starts a new one. The names are found by their look, not by a parser: a
declaration at the start of a line (struct, class, enum, using, a variable or a
function), a macro. Files are taken in the order given, so a new file moves only
the groups after it.
"""
import argparse
import os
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
# A file that takes in a whole namespace makes its names clash with the next
# file's: it compiles on its own.
USING_NAMESPACE = re.compile(r"^using\s+namespace\b")
NAMESPACE = re.compile(r"^namespace\s+(\w+)")
SHARED_NAMESPACES = {"tl", "test", "detail", "std"}
ANON_OPEN = re.compile(r"^namespace\s*\{")
ANON_CLOSE = re.compile(r"^\}\s*//\s*(?:anonymous\s+)?namespace\s*$")
UNSCOPED_ENUM = re.compile(r"^enum\s+(?!class\b|struct\b)")


def names_of(path):
    """The names a file declares at file level, the names it takes in with a
    using-declaration, and the functions it calls that it does not declare (a
    name of the file would hide a helper of the same name from a shared header);
    None for a file that must compile on its own."""
    declared, used, called = set(), set(), set()
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return declared, used, called, set()
    in_enum = False
    in_anonymous = False
    local = set()
    for line in text.splitlines():
        if ANON_OPEN.match(line):
            in_anonymous = True
        elif ANON_CLOSE.match(line):
            in_anonymous = False
        code = line.split("//", 1)[0]
        called.update(CALL.findall(code))
        if in_enum:
            # An unscoped enum's enumerators are file-level names too.
            found = ENUMERATOR.findall(code.split("}", 1)[0])
            declared.update(found)
            local.update(found if in_anonymous else ())
            in_enum = "}" not in code
            continue
        if not line or line[0] in " \t":
            continue
        if USING_NAMESPACE.match(line):
            return None
        m = NAMESPACE.match(line)
        if m:
            if m.group(1) not in SHARED_NAMESPACES:
                declared.add(m.group(1))
            continue
        if UNSCOPED_ENUM.match(line):
            body = code.split("{", 1)
            if len(body) == 2:
                found = ENUMERATOR.findall(body[1].split("}", 1)[0])
                declared.update(found)
                local.update(found if in_anonymous else ())
            in_enum = "}" not in code
        m = USING.match(line)
        if m:
            used.add(m.group(1))
            continue
        for rx in (TYPE, ALIAS, MACRO, AFTER_TYPE, DECL):
            m = rx.match(line)
            if m and m.group(1) not in KEYWORDS:
                declared.add(m.group(1))
                if in_anonymous or line.startswith("static ") or rx is MACRO:
                    local.add(m.group(1))
                break
    return declared, used, called - declared, local


INCLUDE = re.compile(r'^#\s*include\s+"([^"]+)"')
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_header_names = {}


def header_names(path, depth):
    """The file-level names that the project headers a file includes declare (two
    levels down): a file declaring one of them for itself clashes with them once a
    unit holds both."""
    names = set()
    try:
        lines = open(path, encoding="utf-8", errors="replace").read().splitlines()
    except OSError:
        return names
    for line in lines:
        m = INCLUDE.match(line)
        if not m:
            continue
        for base in (os.path.dirname(path), os.path.join(ROOT, "src"), os.path.join(ROOT, "tests")):
            header = os.path.normpath(os.path.join(base, m.group(1)))
            if os.path.isfile(header):
                break
        else:
            continue
        key = (header, depth)
        if key not in _header_names:
            _header_names[key] = set()
            found = names_of(header)
            if found:
                _header_names[key] |= found[0]
            if depth > 1:
                _header_names[key] |= header_names(header, depth - 1)
        names |= _header_names[key]
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--batch", type=int, default=8)
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    groups = []  # [declared, used and called, count]
    for path in args.files:
        if not os.path.isfile(path):
            continue  # generated at build time: it compiles on its own
        found = names_of(path)
        if found is None:
            continue
        declared, used, called, local = found
        outside = used | called
        headers = header_names(path, 2) - declared
        for i, (gdecl, goutside, glocal, gheaders, count) in enumerate(groups):
            if count >= args.batch:
                continue
            if declared & gdecl or local & goutside or outside & glocal:
                continue
            # A file's own helper beside a header's name of the same spelling.
            if local & gheaders or headers & glocal:
                continue
            gdecl |= declared
            goutside |= outside
            glocal |= local
            gheaders |= headers
            groups[i][4] += 1
            print(f"{i} {path}")
            break
        else:
            groups.append([set(declared), set(outside), set(local), set(headers), 1])
            print(f"{len(groups) - 1} {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
