#!/usr/bin/env python3
"""Draws the graph editor's pictures and writes them as a C++ source:

    python3 tools/gen_graph_editor_pictures.py --output src/apps/graph/shared/editor/grf_editor_pictures.cpp
    python3 tools/gen_graph_editor_pictures.py --compare src/apps/graph/shared/editor/grf_editor_pictures.cpp

The pictures: a row's check box (8 x 7, clear and ticked), the six line
styles (31 x 9: Normal, Thick, Broken Thick, square, cross and dot plot),
the thirteen entries of the graph-type chooser (19 x 13, drawn from a small
glyph set: the row prefix and its relation) and the draw-graph button of the
tool bar (19 x 13; the button's edge covers its last row). One-bit pixels, (width + 7) / 8 bytes a row, top row
first, the leftmost pixel in the high bit ('#' is ink). --compare exits
non-zero when the committed source differs from a fresh drawing.
"""
import sys

CHECK = [
    ("CheckOff", ["########", "#......#", "#......#", "#......#", "#......#", "#......#", "########"]),
    ("CheckOn", ["########", "#......#", "#.#..#.#", "#..##..#", "#..##..#", "#.#..#.#", "########"]),
]

BLANK31 = "." * 31
STYLES = [
    ("StyleNormal", [BLANK31] * 4 + ["..###########################.."] + [BLANK31] * 4),
    ("StyleThick", [BLANK31] * 3 + ["..###########################.."] * 3 + [BLANK31] * 3),
    ("StyleBroken", [BLANK31] * 3 + ["..#####...#####...#####...###.."] * 3 + [BLANK31] * 3),
    ("StyleSquare", [BLANK31, "..###.......###.......###......", "..#.#.......#.#.......#.#......",
                     "..###.......###.......###......", BLANK31, "......###.......###.......###..",
                     "......#.#.......#.#.......#.#..", "......###.......###.......###..", BLANK31]),
    ("StyleCross", [BLANK31, "..#.#.......#.#.......#.#......", "...#.........#.........#.......",
                    "..#.#.......#.#.......#.#......", BLANK31, "......#.#.......#.#.......#.#..",
                    ".......#.........#.........#...", "......#.#.......#.#.......#.#..", BLANK31]),
    ("StyleDot", [BLANK31, BLANK31, "...#.......#.......#.......#...", BLANK31, BLANK31, BLANK31,
                  ".......#.......#.......#.......", BLANK31, BLANK31]),
]

DRAW_GRAPH = [".#.................", ".#...........#.....", ".#..........#......",
              ".#.........#.......", ".#........#........", ".#.......#.........",
              ".#......#..........", ".#.....#...........", ".#....#............",
              ".#...#.............", ".#..#..............", ".#################.",
              "..................."]

# Glyphs on nine rows: two above the letters, five of letter height, two
# below (the descender of y).
GLYPHS = {
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", ".....", "....."],
    "y": [".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", ".#...", "#...."],
    "r": ["....", "....", "#.##", "##..", "#...", "#...", "#...", "....", "...."],
    "t": ["...", ".#.", "###", ".#.", ".#.", ".#.", "..#", "...", "..."],
    "=": ["....", "....", "....", "####", "....", "####", "....", "....", "...."],
    ">": ["...", "...", "#..", ".#.", "..#", ".#.", "#..", "...", "..."],
    "<": ["...", "...", "..#", ".#.", "#..", ".#.", "..#", "...", "..."],
    "G": ["...", "#..", ".#.", "..#", ".#.", "#..", "...", "###", "..."],  # greater or equal
    "L": ["...", "..#", ".#.", "#..", ".#.", "..#", "...", "###", "..."],  # less or equal
}

CHOICE_W, CHOICE_H = 19, 13


def compose(text):
    glyphs = [GLYPHS[c] for c in text]
    width = sum(len(g[0]) for g in glyphs) + len(glyphs) - 1
    left = (CHOICE_W - width) // 2
    top = (CHOICE_H - 9) // 2
    rows = [["."] * CHOICE_W for _ in range(CHOICE_H)]
    x = left
    for g in glyphs:
        for y, line in enumerate(g):
            for dx, c in enumerate(line):
                if c == "#":
                    rows[top + y][x + dx] = "#"
        x += len(g[0]) + 1
    return ["".join(r) for r in rows]


def shade():
    # A band between a falling and a rising line, hatched.
    rows = [["."] * CHOICE_W for _ in range(CHOICE_H)]
    for x in range(1, CHOICE_W - 1):
        low = 11 - (x * 4) // 17
        high = 1 + (x * 5) // 17
        rows[low][x] = "#"
        rows[high][x] = "#"
        for y in range(min(low, high) + 1, max(low, high)):
            if (x + y) % 3 == 0:
                rows[y][x] = "#"
    return ["".join(r) for r in rows]


# (type code, name, picture): the code by the constant that names it; the
# chooser's order is the type menu's.
CHOICES = [
    ("GrfType::kY", "TypeY", compose("y=")),
    ("GrfType::kR", "TypeR", compose("r=")),
    ("GrfType::kParam", "TypeParam", compose("xt=")),
    ("GrfType::kX", "TypeX", compose("x=")),
    ("GrfType::kYGreater", "TypeYGreater", compose("y>")),
    ("GrfType::kYLess", "TypeYLess", compose("y<")),
    ("GrfType::kYGreaterEq", "TypeYGreaterEq", compose("yG")),
    ("GrfType::kYLessEq", "TypeYLessEq", compose("yL")),
    ("GrfType::kXGreater", "TypeXGreater", compose("x>")),
    ("GrfType::kXLess", "TypeXLess", compose("x<")),
    ("GrfType::kXGreaterEq", "TypeXGreaterEq", compose("xG")),
    ("GrfType::kXLessEq", "TypeXLessEq", compose("xL")),
    ("GrfType::kShade", "TypeShade", shade()),
]


def bits(rows, width, height):
    assert len(rows) == height
    row_bytes = (width + 7) // 8
    out = []
    for row in rows:
        assert len(row) == width, row
        packed = [0] * row_bytes
        for x, c in enumerate(row):
            if c == "#":
                packed[x // 8] |= 0x80 >> (x % 8)
        out += packed
    return out


def array(lines, name, rows, width, height):
    data = bits(rows, width, height)
    row_bytes = (width + 7) // 8
    lines.append(f"std::uint8_t k{name}[] = {{")
    for r in range(height):
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in data[r * row_bytes:(r + 1) * row_bytes]) + ",")
    lines.append("};")


def source():
    lines = [
        "// Generated by tools/gen_graph_editor_pictures.py; edit the drawings there.",
        '#include "apps/graph/shared/editor/grf_editor_pictures.h"',
        "",
        "#include <cstdint>",
        "#include <iterator>",
        "",
        '#include "apps/graph/shared/editor/grf_editor_rows.h"',
        '#include "apps/graph/shared/grf_picture_set.h"',
        '#include "base/gui_bitmap.h"',
        "",
        "namespace tl {",
        "",
        "namespace {",
        "",
    ]
    for name, rows in CHECK:
        array(lines, name, rows, 8, 7)
    for name, rows in STYLES:
        array(lines, name, rows, 31, 9)
    for _, name, rows in CHOICES:
        array(lines, name, rows, CHOICE_W, CHOICE_H)
    array(lines, "DrawGraph", DRAW_GRAPH, CHOICE_W, CHOICE_H)
    lines.append("")
    lines += [
        "struct Choice {",
        "    int code;",
        "    std::uint8_t* bits;",
        "};",
        "",
        "const Choice kChoices[] = {",
    ]
    for code, name, _ in CHOICES:
        lines.append(f"    {{{code}, k{name}}},")
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "const GuiBitmap& GrfCheckPicture(bool checked) {",
        "    static const GuiBitmap off = GrfPictureOver(8, 7, kCheckOff);",
        "    static const GuiBitmap on = GrfPictureOver(8, 7, kCheckOn);",
        "    return checked ? on : off;",
        "}",
        "",
        "const GuiBitmap& GrfLineStylePicture(int style) {",
        "    static const GuiBitmap pictures[] = {",
    ]
    for name, _ in STYLES:
        lines.append(f"        GrfPictureOver(31, 9, k{name}),")
    lines += [
        "    };",
        "    return pictures[style >= 0 && style < int(std::size(pictures)) ? style : 0];",
        "}",
        "",
        "int GrfTypeChoiceCount() { return int(std::size(kChoices)); }",
        "",
        "int GrfTypeChoiceCode(int index) {",
        "    return index >= 0 && index < GrfTypeChoiceCount() ? kChoices[index].code : 0;",
        "}",
        "",
        "const GuiBitmap* GrfTypeChoicePicture(int index) {",
        "    static GuiBitmap pictures[std::size(kChoices)];",
        "    if (index < 0 || index >= GrfTypeChoiceCount()) return nullptr;",
        "    GuiBitmap& b = pictures[index];",
        f"    if (!b.data) b = GrfPictureOver({CHOICE_W}, {CHOICE_H}, kChoices[index].bits);",
        "    return &b;",
        "}",
        "",
        "const GuiBitmap* GrfDrawGraphPicture() {",
        f"    static const GuiBitmap picture = GrfPictureOver({CHOICE_W}, {CHOICE_H}, kDrawGraph);",
        "    return &picture;",
        "}",
        "",
        "}  // namespace tl",
        "",
    ]
    return "\n".join(lines)


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--output", "--compare"):
        print(__doc__, file=sys.stderr)
        return 2
    text = source()
    if argv[1] == "--output":
        with open(argv[2], "w", encoding="ascii") as f:
            f.write(text)
        return 0
    with open(argv[2], encoding="ascii") as f:
        if f.read() != text:
            print(f"{argv[2]} is not current: run {argv[0]} --output {argv[2]}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
