#!/usr/bin/env python3
"""Draws the Notefolio window's tool-bar pictures and writes them as a C++ source:

    python3 tools/gen_nfo_tool_icons.py --output src/apps/notefolio/nfo_tool_icons.cpp
    python3 tools/gen_nfo_tool_icons.py --compare src/apps/notefolio/nfo_tool_icons.cpp

Each picture is 15 x 9 one-bit pixels, 2 bytes a row, top row first, the
leftmost pixel in the high bit, unused bits clear ('#' is ink). The pictures
are keyed by the control value they show: the decimal toggle (2615 exact,
2614 decimal), the run button (2415) and the row-kind choice (82 a
calculation row, 91 a text row), the save-as button (1038) and
the text style choice (1035 text, 1036 math), the Notes tool bar's
Cut (1026), Copy (1027), Paste (1028) and Variable Manager (1904), and the strip
picker's entries keyed by their window types (204 Graph ... 230 Verify). --compare exits non-zero when the committed
source differs from a fresh drawing.
"""
import sys

WIDTH, HEIGHT = 15, 9
ROW_BYTES = (WIDTH + 7) // 8

PICTURES = [
    (2615, "Exact", ["...#...........", "..##.......#...", "...#......#....", "...#.....#.....",
                     "..###...#......", "........#..###.", ".......#......#", "......#.....##.",
                     ".....#.....####"]),
    (2614, "Decimal", [".###.......###.", "#...#.....#....", "#...#.....###..", "#...#........#.",
                       "#...#........#.", "#...#........#.", "#...#..##..#..#", ".###...##...##.",
                       "..............."]),
    (2415, "Run", ["....#..........", "....##.........", "....###........", "....####.......",
                   "....#####......", "....####.......", "....###........", "....##.........",
                   "....#.........."]),
    (1038, "SaveAs", ["#########......", "#.#...#.#......", "#.#####.#......", "#.......#...##.",
                      "#.#####.#..#..#", "#.#...#.#...#..", "#.#...#.#..#...", "#########......",
                      "...........#..."]),
    (1035, "TextStyle", ["...............", "......#........", ".....#.#.......", "....#...#......",
                         "....#####......", "....#...#......", "....#...#......", "...............",
                         "..............."]),
    (1036, "MathStyle", ["...............", "..#.....###....", ".###...#.......", "..#.....##.....",
                         ".......#.......", "........###....", "...............", "...............",
                         "..............."]),
    (82, "CalcRow", ["###############", "#.............#", "#..#.......#..#", "#.###.....###.#",
                     "#..#.......#..#", "#.......#.....#", "#......#......#", "#.............#",
                     "###############"]),
    (91, "TextRow", ["###############", "#.............#", "#......#......#", "#.....#.#.....#",
                     "#....#...#....#", "#....#####....#", "#....#...#....#", "#.............#",
                     "###############"]),
    (1026, "Cut", ["....#.....#....", "....#.....#....", ".....#...#.....", "......#.#......",
                   ".......#.......", "......#.#......", "..###.#.#.###..", ".#...#...#...#.",
                   "..###.....###.."]),
    (1027, "Copy", ["#####..........", "#...#..........", "#...#####......", "#...#...#......",
                    "#####...#......", "....#...#......", "....#####......", "...............",
                    "..............."]),
    (1028, "Paste", ["...###.........", ".##...##.......", ".#.....#.......", ".#..#####......",
                     ".#..#...#......", ".#..#...#......", ".####...#......", "....#####......",
                     "..............."]),
    (1904, "VarManager", ["###............", "#..#########...", "#...........#..", "#.###.###...#..",
                          "#...........#..", "#.###.###...#..", "#...........#..", "#############..",
                          "..............."]),
]


# The strip picker's pictures: each strip type's short name in a 3 x 5 font,
# centred in a frame.
GLYPHS = {
    "A": ["###", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."], "C": ["###", "#..", "#..", "#..", "###"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."], "E": ["###", "#..", "##.", "#..", "###"],
    "F": ["###", "#..", "##.", "#..", "#.."], "G": ["###", "#..", "#.#", "#.#", "###"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "M": ["#.#", "###", "###", "#.#", "#.#"],
    "N": ["##.", "#.#", "#.#", "#.#", "#.#"], "O": ["###", "#.#", "#.#", "#.#", "###"],
    "P": ["###", "#.#", "###", "#..", "#.."], "Q": ["###", "#.#", "#.#", "###", "..#"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"], "S": ["###", "#..", "###", "..#", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."], "U": ["#.#", "#.#", "#.#", "#.#", "###"],
    "V": ["#.#", "#.#", "#.#", "#.#", ".#."], "3": ["###", "..#", ".##", "..#", "###"],
    "'": [".#.", ".#.", "...", "...", "..."],
}

STRIPS = [
    (204, "Graph", "GR"), (208, "GraphEditor", "GR'"), (207, "Graph3D", "3D"), (209, "Graph3DEditor", "3D'"),
    (222, "Conics", "CO"), (211, "ConicsEditor", "CO'"), (206, "Geometry", "GEO"), (229, "Spreadsheet", "SS"),
    (221, "StatGraph", "ST"), (212, "StatEditor", "ST'"), (239, "DiffEq", "DE"), (235, "DiffEqEditor", "DE'"),
    (236, "Financial", "FIN"), (231, "Probability", "PRB"), (217, "NumSolve", "NUM"), (210, "Sequence", "SEQ"),
    (232, "Picture", "PIC"), (237, "Notes", "NOT"), (203, "Main", "MAI"), (230, "Verify", "VER"),
]


def strip_picture(label):
    grid = [["." for _ in range(WIDTH)] for _ in range(HEIGHT)]
    for x in range(WIDTH):
        grid[0][x] = grid[HEIGHT - 1][x] = "#"
    for y in range(HEIGHT):
        grid[y][0] = grid[y][WIDTH - 1] = "#"
    width = sum(2 if c == "'" else 4 for c in label) - 1
    x = (WIDTH - width) // 2
    for c in label:
        glyph = GLYPHS[c]
        cols = [1] if c == "'" else [0, 1, 2]
        for gy in range(5):
            for i, gx in enumerate(cols):
                if glyph[gy][gx] == "#":
                    grid[2 + gy][x + i] = "#"
        x += len(cols) + 1
    return ["".join(r) for r in grid]


PICTURES += [(value, "Strip" + name, strip_picture(label)) for value, name, label in STRIPS]


def row_bytes(row):
    bits = 0
    for i, c in enumerate(row):
        if c == "#":
            bits |= 1 << (ROW_BYTES * 8 - 1 - i)
    return [(bits >> (8 * (ROW_BYTES - 1 - k))) & 0xFF for k in range(ROW_BYTES)]


def render():
    out = ["// Generated by tools/gen_nfo_tool_icons.py; edit the drawings there.",
           '#include "apps/notefolio/nfo_window.h"', "", "#include <cstdint>", "#include <iterator>", "",
           '#include "base/gui_bitmap.h"', "", "namespace tl {", "", "namespace {", ""]
    for _, name, rows in PICTURES:
        assert len(rows) == HEIGHT and all(len(r) == WIDTH for r in rows), name
        out.append("std::uint8_t k%s[] = {" % name)
        for r in rows:
            out.append("    " + ", ".join("0x%02X" % b for b in row_bytes(r)) + ",")
        out.append("};")
    out += ["", "struct Entry {", "    std::uint16_t value;", "    std::uint8_t* bits;", "};", "",
            "const Entry kEntries[] = {"]
    for value, name, _ in PICTURES:
        out.append("    {%d, k%s}," % (value, name))
    out += ["};", "", "}  // namespace", "",
            "const GuiBitmap* NfoToolPicture(std::uint16_t value) {",
            "    static GuiBitmap pictures[std::size(kEntries)];",
            "    for (std::size_t i = 0; i < std::size(kEntries); ++i) {",
            "        if (kEntries[i].value != value) continue;",
            "        GuiBitmap& b = pictures[i];",
            "        if (b.data == nullptr) {",
            "            b.flags = GuiBitmap::kNotOwned;",
            "            b.width = %d;" % WIDTH,
            "            b.height = %d;" % HEIGHT,
            "            b.data = kEntries[i].bits;",
            "        }",
            "        return &b;",
            "    }",
            "    return nullptr;",
            "}", "", "}  // namespace tl", ""]
    return "\n".join(out)


def main(argv):
    if len(argv) == 3 and argv[1] == "--output":
        open(argv[2], "w").write(render())
        return 0
    if len(argv) == 3 and argv[1] == "--compare":
        return 0 if open(argv[2]).read() == render() else 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
