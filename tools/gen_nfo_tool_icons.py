#!/usr/bin/env python3
"""Draws the Notefolio window's tool-bar pictures and writes them as a C++ source:

    python3 tools/gen_nfo_tool_icons.py --output src/apps/notefolio/nfo_tool_icons.cpp
    python3 tools/gen_nfo_tool_icons.py --compare src/apps/notefolio/nfo_tool_icons.cpp

Each picture is 15 x 9 one-bit pixels, 2 bytes a row, top row first, the
leftmost pixel in the high bit, unused bits clear ('#' is ink). The pictures
are keyed by the control value they show, written as the constant that names
it: the decimal toggle, the run button, the row-kind choice, the save-as
button, the text style choice, the Notes tool bar's Cut, Copy, Paste and
Variable Manager, and the strip picker's entries by their window types.
--compare exits non-zero when the committed source differs from a fresh
drawing.
"""
import sys

WIDTH, HEIGHT = 15, 9
ROW_BYTES = (WIDTH + 7) // 8

PICTURES = [
    ("NfoCmd::kDecimalOn", "Exact", ["...#...........", "..##.......#...", "...#......#....", "...#.....#.....",
                     "..###...#......", "........#..###.", ".......#......#", "......#.....##.",
                     ".....#.....####"]),
    ("NfoCmd::kDecimalOff", "Decimal", [".###.......###.", "#...#.....#....", "#...#.....###..", "#...#........#.",
                       "#...#........#.", "#...#........#.", "#...#..##..#..#", ".###...##...##.",
                       "..............."]),
    ("NfoCmd::kRun", "Run", ["....#..........", "....##.........", "....###........", "....####.......",
                   "....#####......", "....####.......", "....###........", "....##.........",
                   "....#.........."]),
    ("NfoCmd::kSaveAs", "SaveAs", ["#########......", "#.#...#.#......", "#.#####.#......", "#.......#...##.",
                      "#.#####.#..#..#", "#.#...#.#...#..", "#.#...#.#..#...", "#########......",
                      "...........#..."]),
    ("NfoCmd::kStyleText", "TextStyle", ["...............", "......#........", ".....#.#.......", "....#...#......",
                         "....#####......", "....#...#......", "....#...#......", "...............",
                         "..............."]),
    ("NfoCmd::kStyleMath", "MathStyle", ["...............", "..#.....###....", ".###...#.......", "..#.....##.....",
                         ".......#.......", "........###....", "...............", "...............",
                         "..............."]),
    ("NfoCmd::kKindCalc", "CalcRow", ["###############", "#.............#", "#..#.......#..#", "#.###.....###.#",
                     "#..#.......#..#", "#.......#.....#", "#......#......#", "#.............#",
                     "###############"]),
    ("NfoCmd::kKindText", "TextRow", ["###############", "#.............#", "#......#......#", "#.....#.#.....#",
                     "#....#...#....#", "#....#####....#", "#....#...#....#", "#.............#",
                     "###############"]),
    ("GuiEditCommand::kCut", "Cut", ["....#.....#....", "....#.....#....", ".....#...#.....", "......#.#......",
                   ".......#.......", "......#.#......", "..###.#.#.###..", ".#...#...#...#.",
                   "..###.....###.."]),
    ("GuiEditCommand::kCopy", "Copy", ["#####..........", "#...#..........", "#...#####......", "#...#...#......",
                    "#####...#......", "....#...#......", "....#####......", "...............",
                    "..............."]),
    ("GuiEditCommand::kPaste", "Paste", ["...###.........", ".##...##.......", ".#.....#.......", ".#..#####......",
                     ".#..#...#......", ".#..#...#......", ".####...#......", "....#####......",
                     "..............."]),
    ("OsSettingsCommand::kMemoryUsage", "VarManager", ["###............", "#..#########...", "#...........#..", "#.###.###...#..",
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
    ("NfoStripType::kGraph", "Graph", "GR"),
    ("NfoStripType::kGraphEditor", "GraphEditor", "GR'"),
    ("NfoStripType::kGraph3D", "Graph3D", "3D"),
    ("NfoStripType::kGraph3DEditor", "Graph3DEditor", "3D'"),
    ("NfoStripType::kConics", "Conics", "CO"),
    ("NfoStripType::kConicsEditor", "ConicsEditor", "CO'"),
    ("NfoStripType::kGeometry", "Geometry", "GEO"),
    ("NfoStripType::kSpreadsheet", "Spreadsheet", "SS"),
    ("NfoStripType::kStatGraph", "StatGraph", "ST"),
    ("NfoStripType::kStatEditor", "StatEditor", "ST'"),
    ("NfoStripType::kDiffEq", "DiffEq", "DE"),
    ("NfoStripType::kDiffEqEditor", "DiffEqEditor", "DE'"),
    ("NfoStripType::kFinancial", "Financial", "FIN"),
    ("NfoStripType::kProbability", "Probability", "PRB"),
    ("NfoStripType::kNumSolve", "NumSolve", "NUM"),
    ("NfoStripType::kSequence", "Sequence", "SEQ"),
    ("NfoStripType::kPicture", "Picture", "PIC"),
    ("NfoStripType::kNotes", "Notes", "NOT"),
    ("NfoStripType::kMain", "Main", "MAI"),
    ("NfoStripType::kVerify", "Verify", "VER"),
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
           '#include "apps/notefolio/nfo_commands.h"', '#include "base/gui_bitmap.h"',
           '#include "gui/gui_menu_table.h"', '#include "os/os_window_command.h"', "", "namespace tl {", "",
           "namespace {", ""]
    for _, name, rows in PICTURES:
        assert len(rows) == HEIGHT and all(len(r) == WIDTH for r in rows), name
        out.append("std::uint8_t k%s[] = {" % name)
        for r in rows:
            out.append("    " + ", ".join("0x%02X" % b for b in row_bytes(r)) + ",")
        out.append("};")
    out += ["", "struct Entry {", "    std::uint16_t value;", "    std::uint8_t* bits;", "};", "",
            "const Entry kEntries[] = {"]
    for value, name, _ in PICTURES:
        out.append("    {%s, k%s}," % (value, name))
    out += ["};", "", "}  // namespace", "",
            "const GuiBitmap* NfoToolPicture(std::uint16_t value) {",
            "    static GuiBitmap pictures[std::size(kEntries)];",
            "    for (std::size_t i = 0; i < std::size(kEntries); ++i) {",
            "        if (kEntries[i].value != value) continue;",
            "        GuiBitmap& b = pictures[i];",
            "        if (b.data == nullptr) b = GuiPictureOver(kEntries[i].bits, %d, %d);" % (WIDTH, HEIGHT),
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
