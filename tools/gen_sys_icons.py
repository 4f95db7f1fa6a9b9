#!/usr/bin/env python3
"""Draws the System and Communication applications' pictures and writes them
as a C++ source:

    python3 tools/gen_sys_icons.py --output src/apps/system/sys_icons.cpp
    python3 tools/gen_sys_icons.py --compare src/apps/system/sys_icons.cpp

One-bit pictures, whole bytes a row, top row first, the leftmost pixel in the
high bit ('#' is ink). The eleven System tool-bar pictures (15 x 9) frame a
three-letter abbreviation of their command in a 3 x 5 pixel font; the four
Communication pictures (19 x 13) show a handheld with an arrow out, an arrow
in, a screen with an arrow in, and a folder list; the warning picture is a
16 x 16 triangle with an exclamation mark; the two "Initialized" pictures
(24 x 24) are a shield (add-ins kept) and an empty box (everything deleted).
--compare exits non-zero when the committed source differs from a fresh
drawing.
"""
import sys

FONT = {
    "A": ["###", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": ["###", "#..", "#..", "#..", "###"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": ["###", "#..", "#.#", "#.#", "###"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "L": ["#..", "#..", "#..", "#..", "###"], "M": ["#.#", "###", "###", "#.#", "#.#"],
    "N": ["##.", "#.#", "#.#", "#.#", "#.#"], "O": ["###", "#.#", "#.#", "#.#", "###"],
    "P": ["###", "#.#", "###", "#..", "#.."], "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": ["###", "#..", "###", "..#", "###"], "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"], "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#.#", "#.#", "###", "###", "#.#"], "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
}

# Tool-bar id and abbreviation, in the order of the command table.
SYSTEM_TOOLS = [
    (1100, "VER"), (1101, "TCH"), (1102, "RST"), (1103, "MEM"), (1105, "LNG"), (1106, "KEY"),
    (1107, "INI"), (1104, "PWR"), (1108, "END"), (1109, "CON"), (1110, "FNT"),
]


def blank(w, h):
    return [["."] * w for _ in range(h)]


def tool_picture(text):
    g = blank(15, 9)
    for x in range(15):
        g[0][x] = g[8][x] = "#"
    for y in range(9):
        g[y][0] = g[y][14] = "#"
    for i, ch in enumerate(text):
        for y, row in enumerate(FONT[ch]):
            for x, c in enumerate(row):
                if c == "#":
                    g[2 + y][2 + i * 4 + x] = "#"
    return g


def handheld(g, x0):
    for y in range(1, 12):
        g[y][x0] = g[y][x0 + 6] = "#"
    for x in range(x0, x0 + 7):
        g[1][x] = g[11][x] = "#"
        g[5][x] = "#"
    for y in range(7, 11, 2):
        for x in range(x0 + 2, x0 + 6, 2):
            g[y][x] = "#"


def arrow(g, x0, x1, y, right):
    for x in range(x0, x1 + 1):
        g[y][x] = "#"
    tip = x1 if right else x0
    step = -1 if right else 1
    for d in (1, 2):
        g[y - d][tip + step * d] = "#"
        g[y + d][tip + step * d] = "#"


def comm_pictures():
    out = []
    a = blank(19, 13); handheld(a, 1); arrow(a, 9, 17, 6, True); out.append(a)
    b = blank(19, 13); handheld(b, 1); arrow(b, 9, 17, 6, False); out.append(b)
    c = blank(19, 13)
    for x in range(1, 10):
        c[1][x] = c[9][x] = "#"
    for y in range(1, 10):
        c[y][1] = c[y][9] = "#"
    for x in range(3, 8):
        c[5][x] = "#"
    arrow(c, 11, 17, 6, False); out.append(c)
    d = blank(19, 13)
    for x in range(2, 17):
        d[3][x] = d[11][x] = "#"
    for x in range(2, 8):
        d[1][x] = "#"
    d[2][2] = d[2][7] = "#"
    for y in range(1, 12):
        d[y][2] = "#"
    for y in range(3, 12):
        d[y][16] = "#"
    for y in (5, 7, 9):
        for x in range(5, 14):
            d[y][x] = "#"
    out.append(d)
    return out


def warning():
    g = blank(16, 16)
    for y in range(15):
        half = y // 2
        g[y][7 - half] = g[y][8 + half] = "#"
    for x in range(16):
        g[14][x] = "#"
    for y in range(5, 10):
        g[y][7] = g[y][8] = "#"
    g[11][7] = g[11][8] = g[12][7] = g[12][8] = "#"
    return g


def initialized(keep):
    g = blank(24, 24)
    if keep:
        for y in range(2, 22):
            w = 10 if y < 14 else max(0, 10 - (y - 13) * 10 // 8)
            g[y][12 - w] = g[y][11 + w] = "#"
        for x in range(2, 22):
            g[2][x] = "#"
        for y, x in [(11, 7), (12, 8), (13, 9), (14, 10), (13, 11), (12, 12), (11, 13), (10, 14), (9, 15), (8, 16)]:
            g[y][x] = "#"
    else:
        for x in range(2, 22):
            g[5][x] = g[21][x] = "#"
        for y in range(5, 22):
            g[y][2] = g[y][21] = "#"
        for x in range(8, 16):
            g[2][x] = "#"
        g[3][8] = g[4][8] = g[3][15] = g[4][15] = "#"
    return g


def rows_bytes(g):
    out = []
    for row in g:
        bits = "".join("1" if c == "#" else "0" for c in row)
        bits += "0" * (-len(bits) % 8)
        out.append([int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)])
    return out


def emit(name, g):
    lines = [f"std::uint8_t {name}[] = {{"]
    for row in rows_bytes(g):
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in row) + ",")
    lines.append("};")
    return lines


def source():
    out = ["// Generated by tools/gen_sys_icons.py; edit the drawings there.",
           '#include "apps/system/sys_icons.h"', "", "#include <cstdint>", "", "namespace tl {", "",
           "namespace {", ""]
    for ident, text in SYSTEM_TOOLS:
        out += emit(f"kTool{ident}", tool_picture(text))
    for i, g in enumerate(comm_pictures()):
        out += emit(f"kComm{i}", g)
    out += emit("kWarning", warning())
    out += emit("kKept", initialized(True))
    out += emit("kDeleted", initialized(False))
    out += ["", "const GuiBitmap* Picture(GuiBitmap& b, std::uint8_t* bits, int width, int height) {",
            "    if (b.data == nullptr) b = GuiPictureOver(bits, width, height);", "    return &b;", "}", "",
            "}  // namespace", "",
            "const GuiBitmap* SysToolPicture(std::uint16_t id) {",
            f"    static GuiBitmap pictures[{len(SYSTEM_TOOLS)}];", "    switch (id) {"]
    for i, (ident, _) in enumerate(SYSTEM_TOOLS):
        out.append(f"        case {ident}: return Picture(pictures[{i}], kTool{ident}, 15, 9);")
    out += ["        default: return nullptr;", "    }", "}", "",
            "const GuiBitmap* CommToolPicture(int n) {", "    static GuiBitmap pictures[4];",
            "    std::uint8_t* bits[4] = {kComm0, kComm1, kComm2, kComm3};",
            "    if (n < 0 || n > 3) return nullptr;", "    return Picture(pictures[n], bits[n], 19, 13);",
            "}", "", "const GuiBitmap* SysWarningPicture() {", "    static GuiBitmap picture;",
            "    return Picture(picture, kWarning, 16, 16);", "}", "",
            "const GuiBitmap* SysInitializedPicture(bool keptAddIns) {", "    static GuiBitmap pictures[2];",
            "    return keptAddIns ? Picture(pictures[0], kKept, 24, 24) : Picture(pictures[1], kDeleted, 24, 24);",
            "}", "", "}  // namespace tl", ""]
    return "\n".join(out)


def main(argv):
    text = source()
    if len(argv) == 3 and argv[1] == "--output":
        with open(argv[2], "w") as f:
            f.write(text)
        return 0
    if len(argv) == 3 and argv[1] == "--compare":
        with open(argv[2]) as f:
            return 0 if f.read() == text else 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
