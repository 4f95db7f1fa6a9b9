#!/usr/bin/env python3
"""Draws the bitmap editor's tool-bar and palette pictures and writes them as a C++ source:

    python3 tools/gen_bmp_icons.py --output src/apps/system/bitmap/bmp_icons.cpp
    python3 tools/gen_bmp_icons.py --compare src/apps/system/bitmap/bmp_icons.cpp
    python3 tools/gen_bmp_icons.py --pbm DIR   (each picture as a plain PBM file, for a look)

Each picture is 13 x 9 one-bit pixels, 2 bytes a row, top row first, the
leftmost pixel in the high bit ('#' is ink). The tools are drawn by hand
below; the widths, colours and fills are made from their meaning (a bar of
the pen width, a black or white swatch, a box filled with the pattern).
--compare exits non-zero when the committed source differs from a fresh drawing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_edit_icons import EDIT_PICTURES, rows_bytes as bits  # noqa: E402

SHARED = {command for command, _, _ in EDIT_PICTURES}

WIDTH, HEIGHT = 13, 9

DRAWN = [
    ("BmpCmd::kSelect", "Select", ["#.#.#.#.#.#.#", ".............", "#...........#", ".............",
                      "#...........#", ".............", "#...........#", ".............",
                      "#.#.#.#.#.#.#"]),
    ("BmpCmd::kHand", "Hand", ["....##.##....", "...#..#..#...", "...#..#..#.#.", "...#..#..#.##",
                    ".#.#......#.#", "#.##........#", "#...........#", ".#.........#.",
                    "..#########.."]),
    ("BmpCmd::kZoomIn", "ZoomIn", ["...###.......", "..#...#......", ".#..#..#.....", ".#.###.#.....",
                      ".#..#..#.....", "..#...#......", "...####......", "......###....",
                      ".......###..."]),
    ("BmpCmd::kZoomOut", "ZoomOut", ["...###.......", "..#...#......", ".#.....#.....", ".#.###.#.....",
                       ".#.....#.....", "..#...#......", "...####......", "......###....",
                       ".......###..."]),
    ("BmpCmd::kPencil", "Pencil", [".........##..", "........#..#.", ".......#..#..", "......#..#...",
                      ".....#..#....", "....#..#.....", "...###.......", "...##........",
                      "...#........."]),
    ("BmpCmd::kEraser", "Eraser", [".......#####.", "......#...##.", ".....#...#.#.", "....#...#..#.",
                      "...#####..#..", "...#...#.#...", "...#...##....", "...#####.....",
                      "............."]),
    ("BmpCmd::kLine", "Line", [".............", "..........##.", "........##...", "......##.....",
                    "....##.......", "..##.........", ".............", ".............",
                    "............."]),
    ("BmpCmd::kVector", "Vector", ["........####.", "..........##.", ".........#.#.", "........#..#.",
                      ".......#.....", "......#......", ".....#.......", "....#........",
                      "...#........."]),
    ("BmpCmd::kSnapLine", "SnapLine", ["#...........#", ".#...........", "..#..........", "...#.........",
                        "....#........", ".....#.......", "......#......", ".......#.....",
                        "########....."]),
    ("BmpCmd::kPolygon", "Polygon", ["....#........", "...#.#.......", "..#...##.....", ".#......##...",
                       "#.........#..", ".#.........#.", "..#.......#..", "...#.....#...",
                       "....######..."]),
    ("BmpCmd::kRectangle", "Rectangle", [".............", ".###########.", ".#.........#.", ".#.........#.",
                         ".#.........#.", ".#.........#.", ".#.........#.", ".###########.",
                         "............."]),
    ("BmpCmd::kSquare", "Square", [".............", "...#######...", "...#.....#...", "...#.....#...",
                      "...#.....#...", "...#.....#...", "...#.....#...", "...#######...",
                      "............."]),
    ("BmpCmd::kEllipse", "Ellipse", [".............", "....#####....", "..##.....##..", ".#.........#.",
                       ".#.........#.", ".#.........#.", "..##.....##..", "....#####....",
                       "............."]),
    ("BmpCmd::kCircle", "Circle", ["....#####....", "...#.....#...", "..#.......#..", "..#.......#..",
                      "..#.......#..", "..#.......#..", "..#.......#..", "...#.....#...",
                      "....#####...."]),
    ("BmpCmd::kText", "Text", [".............", "...#...###...", "..#.#..#..#..", ".#...#.###...",
                    ".#####.#..#..", ".#...#.#..#..", ".#...#.###...", ".............",
                    "............."]),
    ("BmpCmd::kClearAll", "ClearAll", ["#############", "#...........#", "#.#.......#.#", "#...#...#...#",
                        "#.....#.....#", "#...#...#...#", "#.#.......#.#", "#...........#",
                        "#############"]),
    # The edit commands' pictures are the toolkit's own (gen_edit_icons.py).
    *EDIT_PICTURES,
]

PATTERNS = [
    [0x00] * 8, [0xFF] * 8, [0xAA, 0x55] * 4, [0x33, 0x33, 0xCC, 0xCC] * 2,
    [0xEE, 0xDD, 0xBB, 0x77] * 2, [0xAA] * 8, [0x11, 0x22, 0x44, 0x88] * 2,
    [0x77, 0xBB, 0xDD, 0xEE] * 2, [0xFF, 0x00] * 4, [0x88, 0x44, 0x22, 0x11] * 2,
]


def width_bar(width):
    top = (HEIGHT - width) // 2
    return ["." + ("#" * 11 if top <= y < top + width else "." * 11) + "." for y in range(HEIGHT)]


def swatch(black):
    rows = []
    for y in range(HEIGHT):
        if y in (0, HEIGHT - 1):
            rows.append("..#########..")
        else:
            rows.append("..#" + ("#" if black else ".") * 7 + "#..")
    return rows


def fill_box(index):
    rows = []
    for y in range(HEIGHT):
        row = ""
        for x in range(WIDTH):
            if x in (1, WIDTH - 2) or y in (0, HEIGHT - 1):
                row += "#" if 1 <= x <= WIDTH - 2 else "."
            elif 1 < x < WIDTH - 2:
                if index == 9:
                    row += "."  # not filled: an empty box
                else:
                    bit = PATTERNS[index][y % 8] & (0x80 >> (x % 8))
                    row += "#" if bit else "."
            else:
                row += "."
        rows.append(row)
    return rows


def pictures():
    out = list(DRAWN)
    for w in range(1, 5):
        out.append(("BmpCmd::kWidthEnd + %d" % w, "Width%d" % w, width_bar(w)))
    out.append(("BmpCmd::kBlack", "Black", swatch(True)))
    out.append(("BmpCmd::kWhite", "White", swatch(False)))
    for i in range(10):
        out.append(("BmpCmd::kFillWhite + %d" % i, "Fill%d" % i, fill_box(i)))
    return out


def source():
    lines = ["// Generated by tools/gen_bmp_icons.py; edit the drawings there.",
             '#include "apps/system/bitmap/bmp_icons.h"', "", "#include <iterator>", "",
             '#include "apps/system/bitmap/bmp_commands.h"', '#include "gui/gui_icon_table.h"',
             '#include "gui/gui_menu_table.h"', "", "namespace tl {", "", "namespace {", ""]
    for command, name, rows in pictures():
        if command in SHARED:
            continue
        data = bits(rows)
        lines.append("std::uint8_t k%s[] = {" % name)
        for y in range(HEIGHT):
            lines.append("    0x%02X, 0x%02X," % (data[2 * y], data[2 * y + 1]))
        lines.append("};")
    lines += ["", "const GuiIconTableEntry kEntries[] = {"]
    for command, name, rows in pictures():
        rows_name = ("kGui%sRows" if command in SHARED else "k%s") % name
        lines.append("    {%s, 0, %s}," % (command, rows_name))
    lines += ["};", "", "}  // namespace", "",
              "const GuiBitmap* BmpIcon(std::uint16_t command) {",
              "    static GuiBitmap bitmaps[std::size(kEntries)];",
              "    return GuiIconTableFind(kEntries, bitmaps, std::size(kEntries), command, 0, %d, %d);"
              % (WIDTH, HEIGHT),
              "}", "", "}  // namespace tl", ""]
    return "\n".join(lines)


def main(argv):
    if len(argv) == 3 and argv[1] == "--output":
        with open(argv[2], "w") as f:
            f.write(source())
        return 0
    if len(argv) == 3 and argv[1] == "--compare":
        with open(argv[2]) as f:
            same = f.read() == source()
        if not same:
            print("%s differs from a fresh drawing" % argv[2])
        return 0 if same else 1
    if len(argv) == 3 and argv[1] == "--pbm":
        for command, name, rows in pictures():
            with open("%s/%s.pbm" % (argv[2], name), "w") as f:
                f.write("P1\n%d %d\n" % (WIDTH, HEIGHT))
                for row in rows:
                    f.write(" ".join("1" if c == "#" else "0" for c in row) + "\n")
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
