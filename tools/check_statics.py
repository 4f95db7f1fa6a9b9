#!/usr/bin/env python3
"""Checks that no process-wide store escapes its library's state record.

Every variable of static storage that a program can change lives in a
library's state record, defined in a file named *_state.cpp, where the
library's one reset and the test listener reach it. Anywhere else under src/
this check fails on:

  - a non-const variable at namespace scope (named or anonymous namespace,
    with or without `static`, `inline` or `constinit`);
  - a non-const `static` or `thread_local` variable inside a function.

A variable counts as const when `const` or `constexpr` stands among its
declaration's specifiers, outside template arguments (`const char* kName` is
taken as a constant; `std::vector<const char*> names` is not). Class bodies
are not checked: a static data member is defined at namespace scope, where
the check sees it. A few stores are allowed below, each with its reason.

Run by CTest; standard library only. With --selftest it runs its own cases.
"""

import argparse
import re
import sys
from pathlib import Path

# The stores that may stay where they are: (file pattern under src/, name
# pattern, why). Each must still match something, so the list cannot outlive
# what it allows.
ALLOWED = [
    # Read-only data the toolkit's records point at without const.
    (r"_(icons|pictures)\.cpp$", r"k\w+",
     "picture bytes written by a generator under tools/; the bitmap record takes "
     "them non-const, nothing writes them"),
    (r"apps/graph/shared/controller/grf_readouts\.cpp$", r"gSelectionData",
     "the selection mark's picture bytes, read only"),
    (r"(apps/graph/shared/(table/table_window_bars|window/graph_sub_view|window/graph_window_bars)"
     r"|apps/graphfamily/(num_solve_bars|seq_menus|conics_pictures|graph3d_pictures)"
     r"|apps/notefolio/presentation/pres_(player|window)|apps/statistics/stat_result_window"
     r"|apps/system/(sys_icons|bitmap/bmp_canvas)|gui/gui_fill_pattern"
     r"|os/dialogs/keyboard/os_kbd_abc_page)\.cpp$",
     r"made|built|pictures?|patterns|rows|bitmap|connect|plot|tool\d+",
     "a picture built from constant bytes on first use and only read after"),
    (r"apps/notefolio/nfo_commands\.cpp$", r"k(Insert|Menus)(Full|Reduced)",
     "menu tables whose strip submenu is put in each time the menus are updated"),
    (r"apps/system/bitmap/bmp_editor_window\.cpp$", r"k(View|Draw)Menu",
     "menu tables whose check marks are set each time the menus are updated"),
    # Objects without state that stand in while nothing is registered.
    (r"exchange/xch_ui\.cpp$|exchange/xch_user_services\.cpp$", r"headless",
     "the headless user interface, without state"),
    (r"base/host_services\.cpp$", r"host", "the host without state used while none is installed"),
    (r"base/host_flash\.cpp$", r"store", "the empty flash store used while none is installed"),
    (r"documents/settings_store\.cpp$", r"empty", "the empty registry, without state"),
    (r"platform/library_loader\.cpp$", r"loader", "the loader that finds no library, without state"),
    (r"mathdisplay/mth_box_maker\.cpp$", r"maker", "the box maker, without state"),
    (r"apps/geometry/figures/geo_figure_factory\.cpp$", r"factory",
     "the stream factory of figures, without state"),
    (r"os/os_dialog\.cpp$", r"gNoState", "the state word of dialogs made without one, always 0"),
    (r"numbers/sh_cpu_ops\.h$", r"Sh\w+",
     "declarations of the operations through their function type, no variables"),
    # A library's state record and reset, kept in a file of another name.
    (r"numbers/bcd_backend\.cpp$", r"g_bcdEngine", "the number engine's state record"),
    (r"numbers/sh_cpu\.cpp$", r"g_machine", "the arithmetic emulator's machine state"),
    (r"base/mcs_store\.cpp$", r"g_state", "the main memory's state record"),
    (r"base/host_bridge\.cpp$", r"state", "the host bridge's state record"),
    (r"base/host_services\.cpp$|base/host_flash\.cpp$", r"current",
     "the installed host and flash store, which the test listener checks"),
    (r"base/ref_counted\.cpp$", r"gNullObjectCleanup",
     "releases the null object at exit; holds nothing"),
    (r"algebra/solve/cas_calculus_hooks\.cpp$", r"g_state", "the calculus hooks' record"),
    (r"stats/stat_calc_setup\.cpp$", r"state", "the statistics calculations' state record"),
    (r"os/dialogs/setup/os_setup_services\.cpp$", r"hooks", "the setup dialogs' hook table"),
    (r"apps/graph/shared/controller/grf_view\.cpp$", r"state", "the graph library's state record"),
    (r"apps/financial/engine/fin_number\.cpp$", r"g_finState", "the financial engine's record"),
    (r"apps/financial/fin_page\.cpp$", r"hooks", "the Financial application's hook table"),
    # Scratch kept for the length of one computation.
    (r"algebra/kernel/cas_poly_gcd\.cpp$", r"factorwiseDepth",
     "recursion depth of one factorwise cancellation, back to 0 when it returns"),
    (r"algebra/solve/cas_trig_numeric\.cpp$", r"error",
     "the error status of one numeric evaluation, cleared before each"),
    # The windowed program's own objects on Qt, made once for its one run.
    (r"(host/qt|exchange/views)/",
     r"theHost|signalPipe|state|qt|hooks|host|waiter|dialog|converters|silent|installed"
     r"|qtTimers|instances|registry|commands|maker|prompter|chooser|shell|theWatch|ui",
     "an object of the Qt program's one run: its windows, dialogs, timers and "
     "bridges, which its tests set up and take down through their fixtures"),
    (r"convert/mathml/mml_file_writer\.cpp$", r"sink", "the file sink, without state"),
]

# Name patterns of files whose statics are exempt as a whole, with the reason.
EXEMPT_FILES = {
    r"(^|/)[a-z0-9_]+_state\.cpp$": "a library's state record and its reset",
}

KEYWORDS_NOT_VARIABLE = {
    "using", "typedef", "template", "friend", "static_assert", "namespace",
    "extern", "operator", "return", "case", "default", "goto", "break",
    "continue", "delete", "throw", "co_return", "public", "private", "protected",
}
CLASS_KEYS = {"class", "struct", "union", "enum"}
CONST_WORDS = {"const", "constexpr"}

TOKEN = re.compile(
    r"""
    (?P<raw>R"(?P<delim>[^(\s]{0,16})\((?:.|\n)*?\)(?P=delim)")
  | (?P<str>"(?:\\.|[^"\\\n])*")
  | (?P<chr>'(?:\\.|[^'\\\n])+')
  | (?P<line>//[^\n]*)
  | (?P<block>/\*(?:.|\n)*?\*/)
  | (?P<pp>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<num>\.?\d(?:'?[\w.]|[eEpP][+-])*)
  | (?P<id>[A-Za-z_]\w*)
  | (?P<op>::|->|\[\[|\]\]|[{}()\[\];,<>=*&:])
  | (?P<nl>\n)
  | (?P<other>\S)
    """,
    re.X | re.M,
)


def tokens(text):
    """(token, line) pairs with comments, literals' contents and the
    preprocessor taken out; a literal becomes the one token "#lit"."""
    line = 1
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        value = m.group(0)
        start_line = line
        line += value.count("\n")
        if kind in ("line", "block", "pp", "nl"):
            continue
        if kind in ("raw", "str", "chr", "num"):
            yield "#lit", start_line
        else:
            yield value, start_line


def skip_balanced(toks, i, open_, close):
    """The index after the bracket that closes toks[i] (an `open_`)."""
    depth = 0
    while i < len(toks):
        t = toks[i][0]
        if t == open_:
            depth += 1
        elif t == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def specifiers_const(stmt):
    """Whether `const`/`constexpr` stands among the declaration's own words
    (outside template arguments and parentheses) before its initializer."""
    angle = paren = 0
    for t in stmt:
        if t == "=" and angle == 0 and paren == 0:
            break
        if t == "<":
            angle += 1
        elif t == ">" and angle:
            angle -= 1
        elif t in ("(", "["):
            paren += 1
        elif t in (")", "]") and paren:
            paren -= 1
        elif t in CONST_WORDS and angle == 0 and paren == 0:
            return True
    return False


def declared_name(stmt):
    """The variable a declaration statement defines, or None when the
    statement declares no variable (a function, a type, an alias...)."""
    # Attributes ([[maybe_unused]] and the like) are no part of it.
    cleaned, depth = [], 0
    for t in stmt:
        if t == "[[":
            depth += 1
        elif t == "]]":
            depth -= 1
        elif depth == 0:
            cleaned.append(t)
    words = cleaned
    if not words or words[0] in KEYWORDS_NOT_VARIABLE or "operator" in words:
        return None
    # The part before the initializer.
    head = []
    angle = 0
    for t in words:
        if t == "<":
            angle += 1
        elif t == ">" and angle:
            angle -= 1
        if t in ("=", "{") and angle == 0:
            break
        head.append(t)
    if set(head) & CLASS_KEYS:
        if "#body" in head:
            # "struct {...} name": the names after the body.
            names = [t for t in head[head.index("#body") + 1:head.index("[") if "[" in head
                                     else len(head)] if re.match(r"[A-Za-z_]\w*$", t)]
            return names[0] if names else None
        names = [t for t in head if re.match(r"[A-Za-z_]\w*$", t) and t not in CLASS_KEYS]
        if len(names) < 2:
            return None  # "class C;", "enum class E : int;"
    if "(" in head:
        # A pointer to function ("void (*hook)(int)") is a variable; anything
        # else with parentheses before the initializer is a function.
        at = head.index("(")
        if at + 1 < len(head) and head[at + 1] in ("*", "&"):
            names = [t for t in head[at + 2:] if re.match(r"[A-Za-z_]\w*$", t)]
            return names[0] if names else None
        return None
    if len([t for t in head if re.match(r"[A-Za-z_]\w*$", t) or t == "::"]) < 2:
        return None  # one word: a statement, not a declaration
    # The name is the last identifier before an array bound, if any.
    if "[" in head:
        head = head[:head.index("[")]
    names = [t for t in head if re.match(r"[A-Za-z_]\w*$", t)]
    if not names:
        return None
    return names[-1]


class Finding:
    def __init__(self, path, line, name, where):
        self.path, self.line, self.name, self.where = path, line, name, where

    def __str__(self):
        return "%s:%d: %s variable '%s' outside a state record" % (
            self.path, self.line, self.where, self.name)


def brace_kind(words):
    """What an opening brace after these statement words opens: a
    "namespace", a "class" body, a "function" body or block, or an "init"ializer
    (skipped whole as part of its statement)."""
    top = [w for w in words if w not in ("[[", "]]")]
    if "namespace" in top or top[:2] == ["extern", "#lit"]:
        return "namespace"
    if not top:
        return "function"
    last = top[-1]
    if set(top) & CLASS_KEYS and "(" not in top and "=" not in top:
        return "class"
    if "=" in top or last in ("(", ",", "[", "{", "return", "#lit"):
        return "init"
    ident = re.match(r"[A-Za-z_]\w*$", last) is not None
    if ident and last in ("else", "do", "try", "const", "override", "final", "noexcept",
                          "mutable"):
        return "function"
    if ident and "(" not in top:
        return "init"  # Foo x{...}
    # A constructor's initializer list: "Foo() : a_{1}, b_{2} {".
    if (ident or last == "}") and ")" in top and ":" in top[top.index(")"):]:
        return "init" if last != ")" else "function"
    return "function"


def scan(text, path="<text>"):
    """The process-wide stores of one source file."""
    toks = list(tokens(text))
    findings = []
    # Scope stack: "namespace", "class" or "function".
    scopes = ["namespace"]
    stmt, stmt_line = [], 0
    saved = []  # each open scope's statement words before its brace
    i = 0

    def report(kind, name, line):
        findings.append(Finding(path, line, name, kind))

    def end_statement():
        nonlocal stmt
        scope = scopes[-1]
        words = [t for t, _ in stmt]
        if scope == "namespace" and words:
            name = declared_name(words)
            if name and not specifiers_const(words):
                report("namespace-scope", name, stmt_line)
        elif scope == "function" and words and words[0] in ("static", "thread_local"):
            name = declared_name(words[1:])
            if name and not specifiers_const(words):
                report("function-local static", name, stmt_line)
        stmt = []

    while i < len(toks):
        t, line = toks[i]
        if not stmt:
            stmt_line = line
        if t == "{":
            words = [w for w, _ in stmt]
            kind = brace_kind(words)
            if kind == "init":
                end = skip_balanced(toks, i, "{", "}")
                stmt.extend(toks[i:end])
                i = end
                continue
            scopes.append(kind)
            saved.append(stmt)
            stmt = []
            i += 1
            continue
        if t == "}":
            closed = scopes.pop() if len(scopes) > 1 else "namespace"
            before = saved.pop() if saved else []
            stmt = []
            if closed == "class":
                # "struct {...} name;" declares a variable after the body: the
                # words before the body count, the body stands as one word.
                stmt = before + [("#body", line)]
            i += 1
            continue
        if t == ";":
            end_statement()
            i += 1
            continue
        if t == "(":
            # Keep parentheses whole: lambdas inside them are expressions.
            end = skip_balanced(toks, i, "(", ")")
            inner = toks[i:end]
            stmt.extend(inner)
            i = end
            continue
        if t == ":" and scopes[-1] == "class" and stmt and stmt[-1][0] in (
                "public", "private", "protected"):
            stmt = []
            i += 1
            continue
        stmt.append((t, line))
        i += 1
    return findings


def exempt(rel):
    return any(re.search(p, rel) for p in EXEMPT_FILES)


def check(src):
    problems = []
    seen = set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        if exempt(rel):
            continue
        for f in scan(path.read_text(encoding="utf-8", errors="replace"), rel):
            allowed = [i for i, (where, name, _) in enumerate(ALLOWED)
                       if re.search(where, rel) and re.fullmatch(name, f.name)]
            if allowed:
                seen.update(allowed)
                continue
            problems.append(str(f))
    for i, (where, name, _) in enumerate(ALLOWED):
        if i not in seen:
            problems.append("allowed %s in %s matches nothing; drop its entry" % (name, where))
    return problems


SELF_CASES = [
    # (source, names found)
    ("static int n;", ["n"]),
    ("namespace { int count = 0; }", ["count"]),
    ("namespace tl { std::string gText; }", ["gText"]),
    ("namespace tl { Foo gFoo{1, 2}; }", ["gFoo"]),
    ("void (*hook)(int) = nullptr;", ["hook"]),
    ("int f() { static int calls = 0; return ++calls; }", ["calls"]),
    ("int& F() { static std::map<int, int> made = [] { return std::map<int, int>{}; }(); }",
     ["made"]),
    ("struct A { int F() { static int n; return n; } };", ["n"]),
    ("thread_local int t;", ["t"]),
    ("constinit int c = 0;", ["c"]),
    ("std::vector<const char*> names;", ["names"]),
    # Constants, types, functions and statements are no stores.
    ("constexpr int kN = 3; const char* kName = \"x\"; static const int kM[] = {1, 2};", []),
    ("int F(int a); static int G() { return 1; } void H(int) {}", []),
    ("struct S { static int count; int x = 0; S() = default; };", []),
    ("enum class E { a, b }; class C; struct D : B { void F() override {} };", []),
    ("using X = int; typedef int Y; template <typename T> T Z(T);", []),
    ("namespace a::b { inline constexpr int kK = 1; }", []),
    ("int F() { int local = 0; for (int i = 0; i < 3; ++i) local += i; return local; }", []),
    ("void F() { static constexpr int kT[] = {1}; static const Foo foo; }", []),
    ("void F() { auto l = [] { static const int k = 1; return k; }; }", []),
    ("extern int elsewhere; extern \"C\" { void C(); }", []),
    ("int F() { return g(\"static int x;\"); } // static int y;", []),
    ("Foo::Foo() : a_{1}, b_(2) { static int made; }", ["made"]),
]


def selftest():
    failed = 0
    for source, names in SELF_CASES:
        got = [f.name for f in scan(source)]
        if got != names:
            failed += 1
            print("selftest: %r gave %r, wanted %r" % (source, got, names))
    return failed == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", type=Path, default=Path(__file__).resolve().parent.parent / "src")
    parser.add_argument("--selftest", action="store_true")
    args = parser.parse_args()
    if args.selftest:
        return 0 if selftest() else 1
    problems = check(args.src)
    for p in problems:
        print(p)
    if problems:
        print("%d process-wide store(s) outside a state record" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
