#!/usr/bin/env python3
"""Checks that every #include under src/ points down the build order.

Each folder of src/ with a CMakeLists.txt that declares a library
(tl_library) or an executable (add_executable with target_link_libraries) is
one target; a file belongs to the target of the deepest such folder above it,
and so does a header it includes by path from src/. The check fails when:

  - an include names no file of any target;
  - a file includes a header of a target that its own target does not depend
    on, directly or through the targets it declares;
  - a file includes a Qt header while no target it depends on links Qt;
  - a target declares a dependency that none of its files includes;
  - a target declares a dependency on a target of a later layer;
  - a target of a group in NEVER_ON depends on, or includes, a target that
    the group may never reach, whatever the building order says;
  - a target outside QT_FOLDERS links Qt or includes a Qt header;
  - a file of a folder in NEVER_INCLUDES includes a header of a folder it may
    never include (the Exchange and the desktop windows stand on each other
    one way only);
  - a file of one application (a folder under apps/) includes a header of
    another application, except a shared library of the applications
    (SHARED_APP_LIBRARIES), and the listed places where one application
    opens or calls into another (APP_CALLS).

The layers are the building order of src/CMakeLists.txt (TL_FOLDERS), with
the sub-folders placed below that are libraries of their own. Run by CTest;
standard library only.
"""

import argparse
import re
import sys
from pathlib import Path

# Libraries in a sub-folder of a listed folder take their layer here: the
# folder they follow in the building order.
SUB_FOLDER_LAYERS = {
    # The desktop windows on Qt link the assembled handheld and desktop.
    "host/qt": "desktop",
    # The Exchange's views on Qt sit on the Exchange core.
    "exchange/views": "exchange",
    # The plot's drawing on the toolkit sits on the numeric plot engine.
    "plot/views": "plot",
}

# The engines compute; they never reach the toolkit, the OS layer, the host or
# an application, so each can be linked, fuzzed and measured on its own. Where
# an engine must show a busy indicator or read a setting, it calls a hook that
# a later library fills. A folder pattern ending in "/*" takes every folder
# under it; one group never counts as reaching itself.
ENGINES = ("base", "numbers", "numbers/*", "algebra/*", "stats", "plot",
           "apps/financial/engine")
NEVER_ON = {
    ENGINES: ("gui", "os", "os/*", "documents", "host", "host/*", "mathdisplay", "apps/*"),
}

# Folders whose files may never include a header of the others, in either
# folder's sub-folders. The Exchange (file manager and its windows) stands on
# the desktop's documents and settings; the desktop program above it wires the
# Exchange in at start-up, so the Exchange never reaches back into the host.
NEVER_INCLUDES = {
    "exchange": ("host",),
}

# The applications' own libraries that other applications build on.
SHARED_APP_LIBRARIES = ("apps/graph/shared", "apps/geometry/figures")

# Where one application opens or calls into another: (caller, callee) by
# application folder, with the reason.
APP_CALLS = {
    ("spreadsheet", "statistics"): "the sheet's statistics calculations and their result window",
    ("program", "statistics"): "the program's statistics calculation commands",
    ("program", "graphfamily"): "the program's 3D graph and sequence commands",
    ("graphfamily", "main"): "the sequence and numeric-solve windows on the Main work area",
    ("notefolio", "geometry"): "Geometry documents and figure links kept in a notebook",
}

# The only folders that build on Qt: the desktop windows and the program.
QT_FOLDERS = ("host/qt", "exchange/views", "app")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
COMMENT = re.compile(r"#[^\n]*")


def cmake_calls(text, name):
    """The argument lists of every call of `name` in a CMake file."""
    text = COMMENT.sub("", text)
    calls = []
    for m in re.finditer(r"\b%s\s*\(" % re.escape(name), text):
        depth, i = 1, m.end()
        while depth and i < len(text):
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        calls.append(text[m.end():i - 1].split())
    return calls


def read_targets(src):
    """folder -> {name, deps, system}; folders relative to src, '/'-separated."""
    targets = {}
    for cmake in sorted(src.rglob("CMakeLists.txt")):
        folder = cmake.parent.relative_to(src).as_posix()
        text = cmake.read_text()
        for args in cmake_calls(text, "tl_library"):
            deps, system, key = [], [], None
            for word in args[1:]:
                if word in ("DEPS", "SYSTEM_DEPS"):
                    key = word
                elif key == "DEPS":
                    deps.append(word)
                elif key == "SYSTEM_DEPS":
                    system.append(word)
            targets[folder] = {"name": args[0], "deps": deps, "system": system}
        for args in cmake_calls(text, "add_executable"):
            deps, system = [], []
            for link in cmake_calls(text, "target_link_libraries"):
                if link and link[0] == args[0]:
                    for word in link[1:]:
                        if word in ("PRIVATE", "PUBLIC", "INTERFACE"):
                            continue
                        (system if "::" in word else deps).append(word)
            targets[folder] = {"name": args[0], "deps": deps, "system": system}
    return targets


def read_layers(src, targets):
    text = (src / "CMakeLists.txt").read_text()
    m = re.search(r"set\(TL_FOLDERS(.*?)CACHE", COMMENT.sub("", text), re.S)
    order = m.group(1).split() if m else []
    for sub, after in SUB_FOLDER_LAYERS.items():
        if sub in order:
            continue
        order.insert(order.index(after) + 1 if after in order else len(order), sub)
    return {folder: i for i, folder in enumerate(order) if folder in targets}


def owner(path, folders):
    """The deepest target folder that holds `path` (relative to src)."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/") or folder == ".":
            if best is None or len(folder) > len(best):
                best = folder
    return best


def closure(name, by_name):
    seen, todo = set(), [name]
    while todo:
        for dep in by_name.get(todo.pop(), {}).get("deps", []):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def in_group(folder, patterns):
    for pattern in patterns:
        if pattern.endswith("/*"):
            if folder.startswith(pattern[:-1]):
                return True
        elif folder == pattern:
            return True
    return False


def check_groups(targets, by_name, folder_of, used, first_use):
    """Problems of the groups that may never reach others."""
    problems = []
    for folder, t in sorted(targets.items()):
        for group, banned in NEVER_ON.items():
            if not in_group(folder, group):
                continue
            reached = closure(t["name"], by_name) | used[t["name"]]
            for dep in sorted(reached):
                dep_folder = folder_of.get(dep)
                if dep_folder and in_group(dep_folder, banned) and not in_group(dep_folder, group):
                    where = first_use.get((t["name"], dep), f"{t['name']}: depends on {dep}")
                    problems.append(f"{where}: {t['name']} reaches {dep_folder}, "
                                    f"which the engines may never reach")
        if folder not in QT_FOLDERS and any(s.startswith("Qt6::") for s in t["system"]):
            problems.append(f"{t['name']}: links Qt, which only {', '.join(QT_FOLDERS)} may")
    return problems


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


def application(path):
    """The application folder name ("graph") of a path under apps/, else None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "apps" else None


def include_rule_problem(rel, header):
    """Why a file (relative to src) may not include a header of src, or None."""
    for folder, banned in NEVER_INCLUDES.items():
        if under(rel, folder):
            for other in banned:
                if under(header, other):
                    return f"{folder} never includes {other}"
    caller, callee = application(rel), application(header)
    if caller is None or callee is None or caller == callee:
        return None
    if any(under(header, shared) for shared in SHARED_APP_LIBRARIES):
        return None
    if (caller, callee) in APP_CALLS:
        return None
    return (f"the application {caller} includes a header of the application {callee}, "
            f"outside the shared libraries")


def check(src):
    targets = read_targets(src)
    layers = read_layers(src, targets)
    by_name = {t["name"]: t for t in targets.values()}
    folder_of = {t["name"]: folder for folder, t in targets.items()}
    problems = []
    used = {name: set() for name in by_name}
    first_use = {}  # (target, included target) -> "src/file:line: includes header"

    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".y") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        folder = owner(rel, targets)
        if folder is None:
            problems.append(f"src/{rel}: belongs to no library")
            continue
        me = targets[folder]["name"]
        allowed = closure(me, by_name) | {me}
        qt = any(s.startswith("Qt6::") for t in allowed for s in by_name.get(t, {}).get("system", []))
        text = path.read_text(errors="replace")
        for m in INCLUDE.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            kind, header = m.group(1), m.group(2)
            if kind == "<":
                if re.match(r"Q[A-Za-z]", header) and folder not in QT_FOLDERS:
                    problems.append(f"src/{rel}:{line}: includes the Qt header <{header}> "
                                    f"outside {', '.join(QT_FOLDERS)}")
                elif re.match(r"Q[A-Za-z]", header) and not qt:
                    problems.append(f"src/{rel}:{line}: includes the Qt header <{header}>, "
                                    f"but {me} does not link Qt")
                continue
            if (path.parent / header).is_file() and not (src / header).is_file():
                target = me  # a header beside the file
            else:
                if not (src / header).is_file():
                    problems.append(f"src/{rel}:{line}: includes {header}, which is no file of src/")
                    continue
                target = targets[owner(header, targets)]["name"]
                why = include_rule_problem(rel, header)
                if why:
                    problems.append(f"src/{rel}:{line}: includes {header}: {why}")
            if target not in allowed:
                problems.append(f"src/{rel}:{line}: includes {header} of {target}, "
                                f"which {me} does not depend on")
            used[me].add(target)
            first_use.setdefault((me, target), f"src/{rel}:{line}: includes {header}")

    for name, t in by_name.items():
        folder = folder_of[name]
        for dep in t["deps"]:
            if dep not in by_name:
                problems.append(f"{name}: declares {dep}, which is no library of src/")
                continue
            if dep not in used[name]:
                problems.append(f"{name}: declares {dep}, but none of its files includes it")
            dep_folder = folder_of[dep]
            if folder in layers and dep_folder in layers and layers[dep_folder] > layers[folder]:
                problems.append(f"{name}: declares {dep} of a later layer ({dep_folder} "
                                f"comes after {folder})")
    return problems + check_groups(targets, by_name, folder_of, used, first_use)


def plant(root, files):
    for rel, text in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


# A small tree in the shape of src/: the libraries, their building order and a
# clean include of each allowed kind. Each case plants one more file.
SELF_TREE = {
    "CMakeLists.txt": "set(TL_FOLDERS\n  base\n  host\n  exchange\n  apps/graph\n  apps/geometry\n"
                      "  apps/statistics\n  apps/spreadsheet\n  apps/diffeq\n  CACHE STRING \"\")\n",
    "base/CMakeLists.txt": "tl_library(tl_base)\n",
    "base/b.h": "",
    "host/CMakeLists.txt": "tl_library(tl_host DEPS tl_base)\n",
    "host/settings.h": '#include "base/b.h"\n',
    "exchange/CMakeLists.txt": "tl_library(tl_exchange DEPS tl_base)\n",
    "exchange/x.h": '#include "base/b.h"\n',
    "apps/graph/shared/CMakeLists.txt": "tl_library(tl_graph_shared DEPS tl_base)\n",
    "apps/graph/shared/g.h": '#include "base/b.h"\n',
    "apps/graph/CMakeLists.txt": "tl_library(tl_graph DEPS tl_graph_shared)\n",
    "apps/graph/own.h": '#include "apps/graph/shared/g.h"\n',
    "apps/geometry/CMakeLists.txt": "tl_library(tl_geometry DEPS tl_graph_shared tl_figures)\n",
    "apps/geometry/geo.h": '#include "apps/graph/shared/g.h"\n#include "apps/geometry/figures/f.h"\n',
    "apps/geometry/figures/CMakeLists.txt": "tl_library(tl_figures DEPS tl_base)\n",
    "apps/geometry/figures/f.h": '#include "base/b.h"\n',
    "apps/statistics/CMakeLists.txt": "tl_library(tl_statistics DEPS tl_graph_shared)\n",
    "apps/statistics/s.h": '#include "apps/graph/shared/g.h"\n',
    "apps/spreadsheet/CMakeLists.txt": "tl_library(tl_spreadsheet DEPS tl_statistics tl_figures)\n",
    "apps/spreadsheet/sh.h": '#include "apps/statistics/s.h"\n#include "apps/geometry/figures/f.h"\n',
    "apps/diffeq/CMakeLists.txt": "tl_library(tl_diffeq DEPS tl_figures)\n",
    "apps/diffeq/d.h": '#include "apps/geometry/figures/f.h"\n',
}

# (what is planted, the text a problem must hold; None: no problem).
SELF_CASES = [
    ({}, None),
    ({"apps/spreadsheet/sh2.h": '#include "apps/geometry/geo.h"\n'},
     "the application spreadsheet includes a header of the application geometry"),
    ({"apps/statistics/s2.h": '#include "apps/graph/own.h"\n'},
     "the application statistics includes a header of the application graph"),
    ({"apps/diffeq/d2.h": '#include "apps/statistics/s.h"\n'},
     "the application diffeq includes a header of the application statistics"),
    ({"exchange/x2.h": '#include "host/settings.h"\n'}, "exchange never includes host"),
    ({"exchange/sub/CMakeLists.txt": "tl_library(tl_exchange_sub DEPS tl_exchange tl_host)\n",
      "exchange/sub/v.h": '#include "exchange/x.h"\n#include "host/settings.h"\n'},
     "exchange never includes host"),
]


def selftest():
    import tempfile
    failed = 0
    for planted, wanted in SELF_CASES:
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            plant(root, SELF_TREE)
            plant(root, planted)
            problems = check(root)
        if wanted is None:
            ok = not problems
        else:
            ok = any(wanted in p for p in problems)
        if not ok:
            failed += 1
            print(f"selftest: {sorted(planted)} gave {problems}, wanted {wanted or 'no problem'}")
    return failed == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", type=Path, default=Path(__file__).resolve().parent.parent / "src")
    parser.add_argument("--selftest", action="store_true", help="run the check's own cases")
    args = parser.parse_args()
    if args.selftest:
        if not selftest():
            return 1
        print("the check finds what it should")
        return 0
    problems = check(args.src.resolve())
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layer problem(s)")
        return 1
    print("every include points down the building order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
