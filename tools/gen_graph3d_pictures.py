#!/usr/bin/env python3
"""Draws the 3D graph's pictures from the text art below and writes them as
a C++ source:

    python3 tools/gen_graph3d_pictures.py --output src/apps/graphfamily/graph3d_pictures.cpp
    python3 tools/gen_graph3d_pictures.py --compare src/apps/graphfamily/graph3d_pictures.cpp

The pictures: the tool bar buttons of the 3D graph window and of the 3D
editor and the axes button (19 x 13; a tool button shows the top 12 rows,
its edge covers the last), the two entries of the type chooser (19 x 13), the s and t buttons, the row's selection mark (7 x 7, off
and on) and the trace cross-hair (7 x 7). One-bit pixels, (width + 7) / 8
bytes a row, top row first, the leftmost pixel in the high bit ('#' is ink).
--compare exits non-zero when the committed source differs from a fresh
drawing.
"""
import sys

PICTURES = [
    # The 3D editor: a list with a small surface.
    ("Editor3D", [
        ".#######...........",
        ".#.....#...........",
        ".#.##..#......#....",
        ".#.....#....##.##..",
        ".#.###.#..##.....#.",
        ".#.....#.#.......#.",
        ".#.##..#.#.##...##.",
        ".#.....#.#...###.#.",
        ".#.###.#.#.......#.",
        ".#.....#..##.....#.",
        ".#######....##.##..",
        "..............#....",
        "..................."]),
    # Draw the 3D graph: a wire saddle over the corner of a box.
    ("Draw3D", [
        ".#..........#......",
        ".#.......###.#.....",
        ".#.....##.#...#....",
        ".#...##..#.....#...",
        ".#..#...#...#...#..",
        ".#...#.#...#.#...#.",
        ".#....#...#...#.#..",
        ".#.....#.#.....#...",
        ".#......#.....#....",
        ".#.....#.#...#.....",
        ".#....#...###......",
        ".#################.",
        "..................."]),
    ("ZoomIn", [
        "......#####........",
        ".....#.....#.......",
        "....#...#...#......",
        "....#...#...#......",
        "....#.#####.#......",
        "....#...#...#......",
        "....#...#...#......",
        ".....#.....#.......",
        "......#####.#......",
        ".............#.....",
        "..............#....",
        "...............#...",
        "..................."]),
    ("ZoomOut", [
        "......#####........",
        ".....#.....#.......",
        "....#.......#......",
        "....#.......#......",
        "....#.#####.#......",
        "....#.......#......",
        "....#.......#......",
        ".....#.....#.......",
        "......#####.#......",
        ".............#.....",
        "..............#....",
        "...............#...",
        "..................."]),
    ("Delete", [
        "...................",
        "......#########....",
        ".....#.........#...",
        "....#...#...#...#..",
        "...#.....#.#.....#.",
        "..#.......#.......#",
        "...#.....#.#.....#.",
        "....#...#...#...#..",
        ".....#.........#...",
        "......#########....",
        "...................",
        "...................",
        "..................."]),
    # Axes, axes with labels, box: three axes from one corner.
    ("Axes", [
        "....#..............",
        "...###.............",
        "....#..............",
        "....#..............",
        "....#..............",
        "....#..............",
        "....#.........#....",
        "....#.......##.....",
        "....#.....##.......",
        "....#...##.........",
        "....#.##...........",
        "....###############",
        "..................."]),
    ("ParamS", [
        "...................",
        "...................",
        "...................",
        "........#####......",
        ".......#...........",
        ".......#...........",
        "........####.......",
        "............#......",
        "............#......",
        ".......#####.......",
        "...................",
        "...................",
        "..................."]),
    ("ParamT", [
        "...................",
        ".........#.........",
        ".........#.........",
        ".......#####.......",
        ".........#.........",
        ".........#.........",
        ".........#.........",
        ".........#.........",
        ".........#...#.....",
        "..........###......",
        "...................",
        "...................",
        "..................."]),
    ("TypeZ", [
        "...................",
        "...................",
        "...................",
        "...................",
        ".....#####.........",
        "........#...####...",
        ".......#...........",
        "......#.....####...",
        ".....#####.........",
        "...................",
        "...................",
        "...................",
        "..................."]),
    ("TypeParam", [
        "...................",
        "...................",
        "...................",
        "...................",
        ".#...#..###..#.....",
        "..#.#..#....###....",
        "...#....##...#.....",
        "..#.#.....#..#.....",
        ".#...#.###....##...",
        "...................",
        "...................",
        "...................",
        "..................."]),
    ("MarkOff", [
        "#######",
        "#.....#",
        "#.....#",
        "#.....#",
        "#.....#",
        "#.....#",
        "#######"]),
    ("MarkOn", [
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######"]),
    ("Cursor", [
        "...#...",
        "...#...",
        "...#...",
        "###.###",
        "...#...",
        "...#...",
        "...#..."]),
]


def pack(rows):
    width = len(rows[0])
    out = []
    for r in rows:
        assert len(r) == width, r
        for b in range(0, width, 8):
            byte = 0
            for k in range(8):
                if b + k < width and r[b + k] == "#":
                    byte |= 0x80 >> k
            out.append(byte)
    return width, len(rows), out


def source():
    lines = [
        "// Generated by tools/gen_graph3d_pictures.py from its text art; do not edit.",
        '#include "apps/graphfamily/graph3d_pictures.h"',
        "",
        '#include "apps/graph/shared/grf_picture_set.h"',
        "",
        "namespace tl {",
        "",
        "namespace {",
        "",
    ]
    for name, rows in PICTURES:
        w, h, data = pack(rows)
        body = ", ".join("0x%02X" % b for b in data)
        lines.append("std::uint8_t k%sBits[] = {%s};" % (name, body))
    lines += ["", "}  // namespace", "",
              "const GuiBitmap& Graph3DPicture(G3Pic picture) {",
              "    static GuiBitmap pictures[] = {"]
    for name, rows in PICTURES:
        w, h, _ = pack(rows)
        lines.append("        GrfPictureOver(%d, %d, k%sBits)," % (w, h, name))
    lines += ["    };", "    return pictures[int(picture)];", "}", "", "}  // namespace tl", ""]
    return "\n".join(lines)


def header_enum():
    return ", ".join("k%s" % n for n, _ in PICTURES)


def main(argv):
    text = source()
    if len(argv) == 3 and argv[1] == "--output":
        with open(argv[2], "w") as f:
            f.write(text)
        return 0
    if len(argv) == 3 and argv[1] == "--compare":
        with open(argv[2]) as f:
            same = f.read() == text
        if not same:
            print("%s is not what the generator draws" % argv[2])
        return 0 if same else 1
    if len(argv) == 2 and argv[1] == "--enum":
        print(header_enum())
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
