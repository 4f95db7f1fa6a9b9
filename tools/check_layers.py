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
  - a target outside QT_FOLDERS links Qt or includes a Qt header.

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
    ENGINES: ("gui", "os", "os/*", "host", "host/*", "mathdisplay", "apps/*"),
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", type=Path, default=Path(__file__).resolve().parent.parent / "src")
    args = parser.parse_args()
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
