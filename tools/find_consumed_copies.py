#!/usr/bin/env python3
"""Lists calls whose arguments depend on the order C++ evaluates them in.

A routine that takes a tree as `ExprNode*` (or a chain as `ArgCell*`) may take
it over and free it; one that takes `const ExprNode*` only reads it. In

    CasSub(CasCopyTree(x), CasModNumeric(x, unit))

the second argument gives x away while the first copies it. Which runs first
is unspecified, so one compiler copies a live tree and another a freed one.

The script learns, from every declaration and definition under the given
source folders, which parameter positions of each function take a tree
without const. Then, for every call, it gathers per argument the variables
that a call nested inside that argument hands to such a position (a bare
variable, member path or `&variable`), and reports the call when a sibling
argument mentions the same variable or a path through it. A parameter that
is only changed in place also counts: a sibling that reads it sees either
state. Each line it prints is a candidate to review by hand; the cure is to
take the copy into a local before the call that consumes.

It reads names, not types: a tree reached through another name (an alias
pointer) and operands of an operator are not followed, and a routine whose
non-const parameter only hands back a pointer into the tree (ACCESSORS) or
only hangs it into a new node (KEEPERS) must be listed below. A braced list
is evaluated in order, so its elements are not siblings.

Standard library only. Usage:
    tools/find_consumed_copies.py [--headers src] [--types ExprNode,ArgCell] FOLDER...
for example `tools/find_consumed_copies.py src/algebra --headers src`. It
exits with status 1 when it lists any call, 0 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

TOKEN = re.compile(
    r"""(?P<ws>\s+)
      | (?P<comment>//[^\n]*|/\*.*?\*/)
      | (?P<str>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
      | (?P<id>[A-Za-z_]\w*)
      | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
      | (?P<op>->\*|->|::|\+\+|--|&&|\|\||<=>|<<=|>>=|[<>=!+\-*/%&|^]=|<<|>>|.)""",
    re.S | re.X,
)

KEYWORDS = {
    "return", "if", "else", "for", "while", "do", "switch", "case", "sizeof", "new",
    "delete", "const", "static", "auto", "true", "false", "nullptr", "this", "int",
    "bool", "char", "void", "unsigned", "signed", "long", "short", "double", "float",
    "static_cast", "reinterpret_cast", "const_cast", "dynamic_cast", "decltype",
    "noexcept", "operator", "template", "typename", "struct", "class", "enum",
    "namespace", "using", "constexpr", "inline", "throw", "catch", "try", "alignof",
}


class Tok:
    __slots__ = ("text", "kind", "line")

    def __init__(self, text, kind, line):
        self.text, self.kind, self.line = text, kind, line


def tokenize(source):
    # Preprocessor lines (with their continuations) carry no calls we check.
    source = re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", lambda m: "\n" * m.group(0).count("\n"),
                    source, flags=re.M)
    toks, line = [], 1
    for m in TOKEN.finditer(source):
        kind = m.lastgroup if m.lastgroup != "delim" else "str"
        text = m.group(0)
        if kind not in ("ws", "comment"):
            toks.append(Tok(text, kind, line))
        line += text.count("\n")
    return toks


def match_close(toks, i):
    """Index of the bracket closing toks[i] ( '(' '[' or '{' )."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = [pairs[toks[i].text]]
    j = i + 1
    while j < len(toks):
        t = toks[j].text
        if t in pairs:
            stack.append(pairs[t])
        elif t in (")", "]", "}"):
            stack.pop()
            if not stack:
                return j
        j += 1
    return len(toks) - 1


def split_args(toks, lo, hi):
    """Top-level comma-separated ranges of toks[lo:hi]."""
    out, start, j = [], lo, lo
    while j < hi:
        t = toks[j].text
        if t in ("(", "[", "{"):
            j = match_close(toks, j)
        elif t == ",":
            out.append((start, j))
            start = j + 1
        j += 1
    if start < hi or out:
        out.append((start, hi))
    return out


def param_takes_tree(words, types):
    """For a parameter declared as a non-const pointer to one of `types`: 2
    when it points to the caller's pointer (`T**`), else 1; 0 for a const
    pointer; None for any other parameter."""
    text = " ".join(words).split("=")[0].strip()
    m = re.match(r"^(const\s+)?(?:tl\s*::\s*)?(?:%s)\s*(\*[\s*&]*)" % "|".join(types), text)
    if not m:
        return None
    stars = m.group(2).count("*")
    if m.group(1) and stars == 1:
        return 0
    return 2 if stars >= 2 else 1


def looks_like_params(toks, ranges, types):
    """{position: 1 or 2} of the parameters that take a tree when the ranges
    read as a parameter list, else None."""
    result, typed = {}, False
    for pos, (a, b) in enumerate(ranges):
        taken = param_takes_tree([t.text for t in toks[a:b]], types)
        if taken is None:
            continue
        typed = True
        if taken:
            result[pos] = max(taken, result.get(pos, 0))
    return result if typed else None


def learn_signatures(toks, types, sigs):
    """Adds to sigs (name -> parameter positions that take a tree) what the
    file's declarations, definitions, lambdas bound to a name and
    function-pointer members say."""
    for i, t in enumerate(toks):
        if t.text != "(" or i == 0:
            continue
        prev = toks[i - 1]
        name = None
        if prev.kind == "id" and prev.text not in KEYWORDS:
            name = prev.text
        elif prev.text == "]":
            # [captures](params): the lambda's name is before `=`.
            k, depth = i - 1, 0
            while k >= 0:
                if toks[k].text == "]":
                    depth += 1
                elif toks[k].text == "[":
                    depth -= 1
                    if depth == 0:
                        break
                k -= 1
            if k >= 2 and toks[k - 1].text == "=" and toks[k - 2].kind == "id":
                name = toks[k - 2].text
        elif prev.text == ")" and i >= 4 and toks[i - 3].text == "*" and toks[i - 4].text == "(":
            name = toks[i - 2].text  # (*name)(params)
        if not name:
            continue
        close = match_close(toks, i)
        positions = looks_like_params(toks, split_args(toks, i + 1, close), types)
        if positions is None:
            # A definition without a tree parameter still hides others of its name.
            after = close + 1
            while after < len(toks) and toks[after].text in ("const", "noexcept", "override"):
                after += 1
            defined = after < len(toks) and toks[after].text == "{" and i >= 2 and (
                toks[i - 2].kind == "id" or toks[i - 2].text in ("*", "&", ">"))
            if not defined:
                continue
            positions = {}
        known = sigs.setdefault(name, {})
        for pos, stars in positions.items():
            known[pos] = max(stars, known.get(pos, 0))
    return sigs


# Routines that take a tree without const only to hand back a pointer into
# it: a call of one is a path into its first argument, not a taking.
ACCESSORS = {"CasNthArg", "CasLastArg", "CasLastArgOrNull", "CasSixthArg", "CasArgFirst",
             "CasArgNext", "CellOf", "ArgSlot"}
# Builders that hang a tree into a new node as it is: it stays alive and
# unchanged, so a sibling reads the same whichever runs first.
KEEPERS = {"CasNewNode1", "CasNewNode1Raw", "CasNewNode1Numeric", "CasNewNode2",
           "CasNewNode2Flags", "CasNewNode2Numeric", "CasNewArgCell", "CasAttachSecondArg"}


def lvalue_path(toks, a, b):
    """The variable path of toks[a:b] when it is only that (x, p->args.first,
    *slot, &x, (x), CasNthArg(x, 2)), else None."""
    while b - a >= 2 and toks[a].text == "(" and match_close(toks, a) == b - 1:
        a, b = a + 1, b - 1
    suffix = []
    while a < b and toks[a].text in ("&", "*"):
        if toks[a].text == "*":
            suffix.append("*")
        else:
            suffix.append("&")
        a += 1
    if (b - a >= 3 and toks[a].text in ACCESSORS and toks[a + 1].text == "("
            and match_close(toks, a + 1) == b - 1):
        first = split_args(toks, a + 2, b - 1)[0]
        inner = lvalue_path(toks, *first)
        return inner + ("->", toks[a].text) if inner else None
    path = path_at(toks, a, b)
    if path is None or path[1] != b:
        return None
    return tuple(path[0]) + tuple(suffix)


def taken_path(path, stars):
    """What a call takes through a parameter of `stars` given this argument
    path: `&x` or `x` to a pointer to pointer is the tree x points to."""
    if path is None:
        return None
    marks = [m for m in path if m in ("*", "&")]
    base = tuple(m for m in path if m not in ("*", "&"))
    depth = stars - 1 + marks.count("*") - marks.count("&")
    return base + ("*",) * max(depth, 0)


def path_at(toks, j, hi):
    """The path that starts at toks[j] (an identifier not followed by '('),
    as (parts, end index), or None. A literal index is kept, any other is '[?]'."""
    if j >= hi or toks[j].kind != "id" or toks[j].text in KEYWORDS:
        return None
    parts = [toks[j].text]
    j += 1
    while j < hi:
        t = toks[j].text
        if t == "::" and j + 1 < hi and toks[j + 1].kind == "id":
            parts = [toks[j + 1].text]  # a qualified name: keep the last part
            j += 2
        elif t in ("->", ".") and j + 1 < hi and toks[j + 1].kind == "id":
            if j + 2 < hi and toks[j + 2].text == "(":
                break  # a member call: the object is the path
            parts += ["->", toks[j + 1].text]
            j += 2
        elif t == "[":
            close = match_close(toks, j)
            index = toks[j + 1:close]
            parts.append("[%s]" % index[0].text if len(index) == 1 and index[0].kind == "num" else "[?]")
            j = close + 1
        else:
            break
    if j < hi and toks[j].text == "(" and len(parts) == 1:
        return None  # a function name
    return parts, j


def mentioned_paths(toks, lo, hi):
    out = set()
    for j in range(lo, hi):
        if toks[j].kind == "id" and (j == lo or toks[j - 1].text not in ("->", ".", "::")):
            p = path_at(toks, j, hi)
            if p:
                out.add(tuple(p[0]))
    return out


def strip_marks(path):
    return tuple(m for m in path if m != "&")


def same_step(a, b):
    return a == b or (a.startswith("[") and b.startswith("[") and "[?]" in (a, b))


def is_prefix(p, q):
    return len(p) <= len(q) and all(same_step(x, y) for x, y in zip(p, q))


class Checker:
    def __init__(self, shared, types):
        self.shared, self.types = shared, types
        self.local = {}
        self.findings = []

    def takes(self, name):
        if name in ACCESSORS or name in KEEPERS:
            return {}
        if name in self.local:
            return self.local[name]
        return self.shared.get(name, {})

    def consumed_in(self, toks, lo, hi, path):
        """Variables that calls inside toks[lo:hi] hand to a tree position;
        checks each of those calls along the way."""
        consumed = set()
        j = lo
        while j < hi:
            t = toks[j]
            if t.text == "(" and j > lo and toks[j - 1].kind == "id" and toks[j - 1].text not in KEYWORDS:
                close = match_close(toks, j)
                consumed |= self.check_call(toks, j - 1, j, close, path)
                j = close + 1
                continue
            j += 1
        return consumed

    def check_call(self, toks, name_i, open_i, close, path):
        name = toks[name_i].text
        args = split_args(toks, open_i + 1, close)
        takes = self.takes(name)
        per_arg = []
        for a, b in args:
            if toks[a].text == "[":
                # A lambda: its body runs later, if at all, not as an argument.
                per_arg.append((set(), set(), None))
                continue
            per_arg.append((self.consumed_in(toks, a, b, path), mentioned_paths(toks, a, b),
                            lvalue_path(toks, a, b)))
        for i, (consumed, _, _) in enumerate(per_arg):
            for k, (other_consumed, mentions, bare) in enumerate(per_arg):
                if k == i:
                    continue
                for c in consumed:
                    if bare:
                        # The pointer itself, passed on: it matters only when
                        # the tree it points to (or one holding it) is taken.
                        hit = is_prefix(c, strip_marks(bare))
                    else:
                        hit = any(is_prefix(c, m) or is_prefix(m, c) for m in mentions | other_consumed)
                    if hit:
                        self.findings.append((path, toks[name_i].line, name,
                                              "".join(x for x in c if x != "*"), i, k))
                        break
        mine = set()
        for pos, stars in takes.items():
            if pos < len(per_arg) and per_arg[pos][2]:
                mine.add(taken_path(per_arg[pos][2], stars))
        for consumed, _, _ in per_arg:
            mine |= consumed
        return mine

    def check_file(self, path, toks):
        self.local = learn_signatures(toks, self.types, {})
        self.consumed_in(toks, 0, len(toks), path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folders", nargs="+", help="source folders to check")
    ap.add_argument("--headers", action="append", default=[],
                    help="further folders whose headers declare the routines called (default: the checked ones)")
    ap.add_argument("--types", default="ExprNode,ArgCell",
                    help="comma-separated pointee types a non-const pointer of which may be taken over")
    args = ap.parse_args()
    types = [t.strip() for t in args.types.split(",") if t.strip()]

    def files(folders, suffixes):
        for f in folders:
            for p in sorted(Path(f).rglob("*")):
                if p.suffix in suffixes and p.is_file():
                    yield p, tokenize(p.read_text(encoding="utf-8", errors="replace"))

    # A routine of a header is seen everywhere; a source file's own routines
    # (and lambdas) only in that file, where they hide the headers' ones.
    shared = {}
    for _, toks in files(args.folders + args.headers, (".h", ".hpp")):
        learn_signatures(toks, types, shared)
    checker = Checker(shared, types)
    for path, toks in files(args.folders, (".cpp", ".cc")):
        checker.check_file(path, toks)
    seen = set()
    for path, line, name, var, i, k in checker.findings:
        key = (path, line, name, var)
        if key in seen:
            continue
        seen.add(key)
        print(f"{path}:{line}: {name}: argument {i + 1} gives away {var}, argument {k + 1} uses it")
    return 1 if seen else 0


if __name__ == "__main__":
    sys.exit(main())
