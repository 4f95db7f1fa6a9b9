#!/usr/bin/env python3
"""Draws the Conics application's pictures and writes them as a C++ source:

    python3 tools/gen_conics_pictures.py --output src/apps/graphfamily/conics_pictures.cpp
    python3 tools/gen_conics_pictures.py --compare src/apps/graphfamily/conics_pictures.cpp

The pictures: the tool bar buttons of the conics editor and graph window
(19 x 13, text art below; a tool button shows the top 12 rows, its
edge covers the last) and the 142 x 159 picture of the form dialog,
which writes the ten standard forms, one every 16 rows, in the 3 x 5 font
below. One-bit pixels, (width + 7) / 8 bytes a row, top row first, the
leftmost pixel in the high bit ('#' is ink). --compare exits non-zero when
the committed source differs from a fresh drawing.
"""
import sys

# The forms, in the order of the dialog's radio buttons.
FORMS = [
    "x=A*(y-K)^2+H", "x=A*y^2+B*y+C", "y=A*(x-H)^2+K", "y=A*x^2+B*x+C",
    "(x-H)^2+(y-K)^2=R^2", "A*x^2+A*y^2+B*x+C*y+D=0", "(x-H)^2/A^2+(y-K)^2/B^2=1",
    "(x-H)^2/A^2-(y-K)^2/B^2=1", "(y-K)^2/A^2-(x-H)^2/B^2=1", "A*x^2+B*x*y+C*y^2+D*x+E*y+F=0",
]

# A 3 x 5 font; "^2" is written as a raised 2.
FONT = {
    "x": ["...", "#.#", ".#.", "#.#", "..."], "y": ["#.#", "#.#", ".##", "..#", "##."],
    "A": [".#.", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": [".##", "#..", "#..", "#..", ".##"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"], "K": ["#.#", "##.", "#..", "##.", "#.#"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"], "(": [".#.", "#..", "#..", "#..", ".#."],
    ")": [".#.", "..#", "..#", "..#", ".#."], "*": ["...", "#.#", ".#.", "#.#", "..."],
    "+": ["...", ".#.", "###", ".#.", "..."], "-": ["...", "...", "###", "...", "..."],
    "=": ["...", "###", "...", "###", "..."], "/": ["..#", "..#", ".#.", "#..", "#.."],
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
}

TOOL_W, TOOL_H = 19, 13

TOOLS = [
    # 211: the conics editor, a line of text over an ellipse.
    (211, [
        "..#########........", "..#.......#........", "..#.###.#.#........",
        "..#.......#........", "..#########........", "..........#####....",
        "........##.....##..", ".......#.........#.", "......#...........#",
        ".......#.........#.", "........##.....##..", "..........#####....",
        "..................."]),
    # 3098: draw, an ellipse on the axes.
    (3098, [
        "..........#........", "..........#........", "......#########....",
        "....##....#....##..", "...#......#......#.", ".##################",
        "...#......#......#.", "....##....#....##..", "......#########....",
        "..........#........", "..........#........", "..........#........",
        "..................."]),
    # 3099: insert a form, "A" and an arrow into a box.
    (3099, [
        ".##########........", ".#........#........", ".#...#....#........",
        ".#..#.#...#....#...", ".#.#...#..#....##..", ".#.#####..#.#######",
        ".#.#...#..#....##..", ".#.#...#..#....#...", ".#........#........",
        ".##########........", "...................", "...................",
        "..................."]),
    # 3100: fit, a curve turned into a parabola.
    (3100, [
        ".#...............#.", ".#...............#.", "..#.............#..",
        "..#.............#..", "...#...........#...", "....#.........#....",
        ".....##.....##.....", ".......#####.......", "...................",
        "...#.#.#.#.#.#.#...", "...................", "...................",
        "..................."]),
]


def form_picture():
    width, height = 142, 159
    rows = [[0] * width for _ in range(height)]
    for k, text in enumerate(FORMS):
        top = 16 * k + 5
        x = 18
        i = 0
        while i < len(text):
            ch = text[i]
            raised = 0
            if ch == "^":
                i += 1
                ch = text[i]
                raised = 2
            glyph = FONT[ch]
            for r, line in enumerate(glyph):
                for c, px in enumerate(line):
                    yy, xx = top + r - raised, x + c
                    if px == "#" and 0 <= yy < height and 0 <= xx < width:
                        rows[yy][xx] = 1
            x += 4
            i += 1
        if x > width:
            raise SystemExit(f"form {k} is too wide: {x}")
    return width, height, ["".join("#" if p else "." for p in r) for r in rows]


def pack(width, art):
    out = []
    for line in art:
        assert len(line) == width, line
        for start in range(0, width, 8):
            byte = 0
            for bit in range(8):
                x = start + bit
                if x < width and line[x] == "#":
                    byte |= 0x80 >> bit
            out.append(byte)
    return out


def array(name, data):
    return f"std::uint8_t {name}[] = {{" + ", ".join(f"0x{b:02X}" for b in data) + "};"


def source():
    lines = ["// Generated by tools/gen_conics_pictures.py; do not edit.",
             '#include "apps/graphfamily/conics_pictures.h"', "",
             '#include "apps/graph/shared/grf_picture_set.h"', "", "namespace tl {", "",
             "namespace {", ""]
    for command, art in TOOLS:
        assert len(art) == TOOL_H and all(len(r) == TOOL_W for r in art), command
        lines.append(array(f"kTool{command}Bits", pack(TOOL_W, art)))
    w, h, art = form_picture()
    lines.append(array("kFormBits", pack(w, art)))
    lines += ["", "}  // namespace", "",
              "const GuiBitmap& ConicsToolPicture(std::uint16_t command) {"]
    for command, _ in TOOLS:
        lines.append(f"    static GuiBitmap tool{command} = GrfPictureOver({TOOL_W}, {TOOL_H}, kTool{command}Bits);")
    lines.append("    switch (command) {")
    for command, _ in TOOLS:
        lines.append(f"        case {command}:")
        lines.append(f"            return tool{command};")
    lines += ["        default:", "            return tool3098;", "    }", "}", "",
              "const GuiBitmap& ConicsFormPicture() {",
              f"    static GuiBitmap picture = GrfPictureOver({w}, {h}, kFormBits);", "    return picture;",
              "}", "", "}  // namespace tl", ""]
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--output", "--compare"):
        raise SystemExit(__doc__)
    text = source()
    if argv[1] == "--output":
        with open(argv[2], "w") as f:
            f.write(text)
        return 0
    with open(argv[2]) as f:
        return 0 if f.read() == text else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
