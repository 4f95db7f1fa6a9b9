#!/usr/bin/env python3
"""Generates the toolkit's four built-in fonts as C++ glyph-set records.

The glyph images come from the public-domain misc-fixed bitmap fonts of
Debian's xfonts-base (6x9.pcf.gz and 5x8.pcf.gz, whose files say "Public
domain font. Share and enjoy."), read with gzip and struct, and from the
glyphs drawn by hand in tools/gui_font_glyphs.txt, which win over converted
ones. The build runs this script; its output goes into the build folder.

    python3 tools/gen_gui_fonts.py --fonts DIR --glyphs FILE --output OUT.cpp
    python3 tools/gen_gui_fonts.py --fonts DIR --glyphs FILE --compare OUT.cpp
        (exit 1 when OUT.cpp is not exactly what this run makes)

Fonts:
  29  from 6x9: 9 rows, baseline under row 6 (ascent 7, descent 2);
  30  from 5x8 with a blank row added at the bottom (the baseline kept);
  31  font 29 emboldened, 32 font 30 emboldened: each row ORed with itself
      shifted right by one column, every width one more, except that a
      one-column gap between two ink pixels of a row stays open.
Each font chains four proportional glyph sets: codes 0x00-0x7E, 0xEC01-0xECFE,
0xED01-0xEDFE and 0xEE01-0xEEAF. A glyph is its ink columns plus one blank
column; a glyph without ink (the blank) keeps the cell's advance. A code with
no image gets width 0, which the drawing code shows as the replacement box.
Two-byte codes find their image through the Unicode value of the handheld's
character tables below.
"""
import argparse
import gzip
import struct
import sys
from pathlib import Path

ROWS = 9          # rows of every built-in glyph
BASELINE = 7      # rows above the baseline
LINE_HEIGHT = 9

SETS = [(0x00, 0x7E), (0xEC01, 0xECFE), (0xED01, 0xEDFE), (0xEE01, 0xEEAF)]

# ---- the handheld's character tables: trail byte -> Unicode, per lead byte ----
# Entries are (first, last, unicode of first, step) or (trail, unicode).

LEAD_EC = [
    (0x01, 0x17, 0x00C0, 1), (0x18, 0x1F, 0x00D8, 1), (0x20, 0x0178),
    (0x21, 0x2F, 0x0100, 2), (0x30, 0x01E6), (0x31, 0x3C, 0x0120, 2),
    (0x3D, 0x44, 0x0139, 2), (0x45, 0x5B, 0x014A, 2), (0x5C, 0x5E, 0x0179, 2),
    (0x5F, 0x01A0), (0x60, 0x01AF), (0x61, 0x66, 0x01CD, 2),
    (0x67, 0x77, 0x0391, 1), (0x78, 0x7E, 0x03A3, 1),
    (0x7F, 0x84, 0x0410, 1), (0x85, 0x0401), (0x86, 0x9F, 0x0416, 1), (0xA0, 0x0404),
    (0xA1, 0xBA, 0x0041, 1),
    (0xE0, 0xE9, 0x0030, 1), (0xEA, 0x002B), (0xEB, 0x002D),
    (0xF0, 0xFB, 0x2080, 1), (0xFD, 0x006D), (0xFE, 0x006E),
]

LEAD_ED = [
    (0x01, 0x17, 0x00E0, 1), (0x18, 0x1E, 0x00F8, 1), (0x1F, 0x00DF),
    (0x20, 0x2F, 0x00FF, 2),
    (0x30, 0x01E7), (0x31, 0x3C, 0x0121, 2), (0x3D, 0x44, 0x013A, 2),
    (0x45, 0x5B, 0x014B, 2), (0x5C, 0x5E, 0x017A, 2), (0x5F, 0x01A1), (0x60, 0x01B0),
    (0x61, 0x66, 0x01CE, 2),
    (0x67, 0x77, 0x03B1, 1), (0x78, 0x7E, 0x03C3, 1),
    (0x7F, 0x84, 0x0430, 1), (0x85, 0x0451), (0x86, 0x9F, 0x0436, 1), (0xA0, 0x0454),
    (0xA1, 0xBA, 0x0061, 1),
    (0xE0, 0x0232), (0xE1, 0xE3, 0x2032, 1), (0xE4, 0x0028), (0xE5, 0x0029),
    (0xF0, 0x2070), (0xF1, 0x00B9), (0xF2, 0x00B2), (0xF3, 0x00B3),
    (0xF4, 0xFB, 0x2074, 1), (0xFD, 0x0078), (0xFE, 0x0079),
]

LEAD_EE_TEXT = """
01 2148  02 2147  03 1D31  04 03C0  05 221E  06 00B0  07 02B3  08 0442
09 0027  0A 006E  0B 2220  0C 0078  0D 0079  0E 1E55  0F 21D2  10 00D7
11 2260  12 2264  13 2265  14 00B1  15 00F7  16 2252  17 00AB  18 00BB
19 220A  1A 220D  1B 2286  1C 2287  1D 2282  1E 2283  1F 22C3  20 22C2
21 221F  22 2228  23 2200  24 2227  25 22A5  26 2261  27 2A4D  28 2207
29 2206  2A 2235  2B 2234  2C 2018  2D 201B  2E 201D  2F 201C  30 21B5
31 25E2  32 002D  33 2115  34 2124  35 211A  36 211D  37 2102  38 00A8
39 2032  3A 2035  3B 02C6  3C 02DC  3D 02DA  3E 0061  3F 006F  40 2213
41 2248  42 21D4  43 2203  44 2209  45 2284  46 2288  47 220C  48 2285
49 228B  4B 2221  4D 2245  4E 2262  4F 221D  50 221A  51 2211  52 220F
53 222B  54 222C  55 222E  56 0258  57 00BF  58 00A1  59 00A2  5A 00A3
5B 00A5  5C 20A3  5D 20A3  5E 20AC  5F 2A0D  60 00C5  61 2103  62 2109
63 2190  64 2191  65 2192  66 2193  67 2194  68 2195  69 2196  6A 2197
6B 2198  6C 2199  6D 00BC  6E 00BD  6F 00BE  70 00A7  71 203B  72 00B6
73 00A4  74 2016  75 00A6  78 22BF  79 266A  7A 266B  7D 25A1  7E 25A0
7F 2611  80 2660  81 2663  82 2665  83 2662  84 2225  85 25B4  86 25B8
87 25BE  88 25C2  89 25CB  8A 25CE  8B 25C9  8C 25CF  8D 00A9  8E 00AE
8F 2026  90 22EF  91 25FD  92 00B7  93 2A2F  94 21B1  95 21B4  96 21B3
97 2934  98 22A0  99 2020  9A 2223  9B 271B  9D 2B06  9E 02FF  A2 2295
A3 2296  A4 2297  A5 2298  A6 2226  AD 2237
"""


def expand(entries):
    table = {}
    for e in entries:
        if len(e) == 2:
            table[e[0]] = e[1]
        else:
            first, last, unicode, step = e
            for trail in range(first, last + 1):
                table[trail] = unicode + (trail - first) * step
    return table


def lead_tables():
    tokens = LEAD_EE_TEXT.split()
    ee = {int(tokens[i], 16): int(tokens[i + 1], 16) for i in range(0, len(tokens), 2)}
    tables = {0xEC: expand(LEAD_EC), 0xED: expand(LEAD_ED), 0xEE: ee}
    assert (len(tables[0xEC]), len(tables[0xED]), len(tables[0xEE])) == (212, 206, 157)
    return tables


def unicode_of(code, tables):
    """The Unicode value whose image a code shows, or None."""
    if code < 0x100:
        return code if 0x20 <= code <= 0x7E else None
    return tables[code >> 8].get(code & 0xFF)


# ---- PCF reading ----

PCF_PROPERTIES, PCF_METRICS, PCF_BITMAPS, PCF_BDF_ENCODINGS = 1, 4, 8, 32
PCF_BYTE_MSB, PCF_BIT_MSB, PCF_COMPRESSED_METRICS = 0x4, 0x8, 0x100


class PcfFont:
    """The glyphs of a PCF bitmap font: cell rows of '0'/'1' by code point."""

    def __init__(self, path):
        data = gzip.open(path, "rb").read()
        if data[:4] != b"\x01fcp":
            sys.exit(f"{path}: not a PCF font")
        count, = struct.unpack_from("<i", data, 4)
        self.data = data
        self.tables = {}
        for i in range(count):
            kind, _fmt, _size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
            self.tables[kind] = offset
        self.properties = self._properties()
        self.metrics = self._metrics()
        self.bitmaps = self._bitmaps()
        self.encoding = self._encoding()

    def _table(self, kind):
        offset = self.tables[kind]
        fmt, = struct.unpack_from("<i", self.data, offset)
        return fmt, (">" if fmt & PCF_BYTE_MSB else "<"), offset + 4

    def _properties(self):
        fmt, e, p = self._table(PCF_PROPERTIES)
        n, = struct.unpack_from(e + "i", self.data, p)
        p += 4
        raw = [struct.unpack_from(e + "iBi", self.data, p + 9 * i) for i in range(n)]
        p += 9 * n + ((4 - (n & 3)) & 3)
        size, = struct.unpack_from(e + "i", self.data, p)
        strings = self.data[p + 4:p + 4 + size]

        def text(at):
            return strings[at:strings.index(b"\0", at)].decode("latin-1")
        return {text(name): (text(value) if is_text else value) for name, is_text, value in raw}

    def _metrics(self):
        fmt, e, p = self._table(PCF_METRICS)
        if fmt & PCF_COMPRESSED_METRICS:
            n, = struct.unpack_from(e + "h", self.data, p)
            p += 2
            return [tuple(b - 0x80 for b in self.data[p + 5 * i:p + 5 * i + 5]) for i in range(n)]
        n, = struct.unpack_from(e + "i", self.data, p)
        p += 4
        return [struct.unpack_from(e + "5h", self.data, p + 12 * i) for i in range(n)]

    def _bitmaps(self):
        fmt, e, p = self._table(PCF_BITMAPS)
        n, = struct.unpack_from(e + "i", self.data, p)
        p += 4
        offsets = struct.unpack_from(e + f"{n}i", self.data, p)
        p += 4 * n
        sizes = struct.unpack_from(e + "4i", self.data, p)
        p += 16
        bits = self.data[p:p + sizes[fmt & 3]]
        pad = 1 << (fmt & 3)
        glyphs = []
        for i, (lsb, rsb, _advance, ascent, descent) in enumerate(self.metrics):
            width = rsb - lsb
            row_bytes = ((width + 7) // 8 + pad - 1) // pad * pad
            rows = []
            for r in range(ascent + descent):
                row = ""
                for c in range(width):
                    byte = bits[offsets[i] + r * row_bytes + c // 8]
                    bit = (byte >> (7 - c % 8)) if fmt & PCF_BIT_MSB else (byte >> (c % 8))
                    row += "1" if bit & 1 else "0"
                rows.append(row)
            glyphs.append(rows)
        return glyphs

    def _encoding(self):
        fmt, e, p = self._table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, _default = struct.unpack_from(e + "5h", self.data, p)
        per_row = max2 - min2 + 1
        n = per_row * (max1 - min1 + 1)
        indices = struct.unpack_from(e + f"{n}H", self.data, p + 10)
        return {((k // per_row + min1) << 8) | (k % per_row + min2): g
                for k, g in enumerate(indices) if g != 0xFFFF}

    def cell(self, unicode):
        """The glyph as ROWS rows of the cell's width, baseline kept; None when absent."""
        if unicode not in self.encoding:
            return None
        index = self.encoding[unicode]
        lsb, _rsb, advance, ascent, _descent = self.metrics[index]
        rows = ["0" * advance for _ in range(ROWS)]
        for r, bits in enumerate(self.bitmaps[index]):
            y = BASELINE - ascent + r
            if not 0 <= y < ROWS or lsb < 0 or lsb + len(bits) > advance:
                sys.exit(f"glyph U+{unicode:04X} does not fit the {ROWS}-row cell")
            rows[y] = rows[y][:lsb] + bits + rows[y][lsb + len(bits):]
        return rows


# ---- glyphs drawn by hand ----

def read_hand_glyphs(path):
    """{(font, code): rows} from the ASCII-art file."""
    glyphs = {}
    lines = Path(path).read_text(encoding="utf-8").splitlines()
    i = 0
    while i < len(lines):
        line = lines[i].strip()
        i += 1
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] != "glyph" or len(words) < 3:
            sys.exit(f"{path}:{i}: expected 'glyph FONT CODE ...'")
        key = (int(words[1]), int(words[2], 16))
        rows = [r.strip() for r in lines[i:i + ROWS]]
        if len(rows) != ROWS or len({len(r) for r in rows}) != 1 or \
                any(set(r) - {"#", "."} for r in rows):
            sys.exit(f"{path}:{i}: a glyph is {ROWS} rows of '#' and '.' of one width")
        if key in glyphs:
            sys.exit(f"{path}:{i}: glyph {words[1]} {words[2]} drawn twice")
        glyphs[key] = [r.replace("#", "1").replace(".", "0") for r in rows]
        i += ROWS
    return glyphs


# ---- building the fonts ----

def proportional(rows):
    """The ink columns and one blank column; a blank glyph keeps its advance."""
    inked = [c for c in range(len(rows[0])) if any(r[c] == "1" for r in rows)]
    if not inked:
        return rows
    return [r[inked[0]:inked[-1] + 1] + "0" for r in rows]


def embolden(rows):
    """Each ink pixel also inks its right neighbour, one column wider, except
    that a one-column gap between two ink pixels of a row stays open (else the
    counters of narrow glyphs such as 0, m and w fill up)."""
    bold = []
    for r in rows:
        r = "0" + r + "00"
        bold.append("".join(
            "1" if r[c] == "1" or (r[c - 1] == "1" and r[c + 1] == "0") else "0"
            for c in range(1, len(r) - 1)))
    return bold


def build_font(pcf, number, hand, tables):
    """Four glyph sets, each a list of glyphs (rows, or None for no image)."""
    sets = []
    for first, last in SETS:
        glyphs = []
        for code in range(first, last + 1):
            rows = hand.get((number, code))
            if rows is None:
                unicode = unicode_of(code, tables)
                rows = pcf.cell(unicode) if unicode is not None else None
            glyphs.append(proportional(rows) if rows else None)
        sets.append(glyphs)
    return sets


def bold(sets):
    return [[embolden(g) if g else None for g in glyphs] for glyphs in sets]


# ---- output ----

def strip(glyphs):
    """(row bytes, bit offsets, strip rows as bytes) of one glyph set."""
    offsets, rows = [0], [""] * ROWS
    for g in glyphs:
        for r in range(ROWS):
            rows[r] += g[r] if g else ""
        offsets.append(offsets[-1] + (len(g[0]) if g else 0))
    row_bytes = (offsets[-1] + 15) // 16 * 2  # whole 16-bit words
    data = []
    for r in rows:
        r = r.ljust(row_bytes * 8, "0")
        data.extend(int(r[i:i + 8], 2) for i in range(0, len(r), 8))
    return row_bytes, offsets, data


def c_array(kind, name, values, per_line, fmt):
    lines = [f"constexpr {kind} {name}[] = {{"]
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(fmt(v) for v in values[i:i + per_line]) + ",")
    lines.append("};")
    return lines


def emit(fonts):
    out = [
        "// Generated by tools/gen_gui_fonts.py from the misc-fixed fonts 6x9 and 5x8",
        "// and tools/gui_font_glyphs.txt. Do not edit.",
        "#include <cstdint>",
        "",
        '#include "gui/gui_font.h"',
        "",
        "namespace tl {",
        "",
        "namespace {",
        "",
    ]
    records = []
    for number, sets in fonts:
        for k, glyphs in enumerate(sets):
            row_bytes, offsets, data = strip(glyphs)
            stem = f"kFont{number}Set{k}"
            out += c_array("std::uint16_t", stem + "Offsets", offsets, 12, lambda v: f"{v}")
            out += c_array("std::uint8_t", stem + "Bits", data, 16, lambda v: f"0x{v:02X}")
            out.append("")
            records.append((number, k, row_bytes))
    out.append("}  // namespace")
    out.append("")
    for number, sets in fonts:
        out.append(f"const GuiFont kGuiFont{number}Sets[{len(SETS)}] = {{")
        for k, (first, last) in enumerate(SETS):
            row_bytes = next(rb for n, s, rb in records if n == number and s == k)
            nxt = f"&kGuiFont{number}Sets[{k + 1}]" if k + 1 < len(SETS) else "nullptr"
            out.append(f"    {{GuiFont::kProportional, {LINE_HEIGHT}, 0, {ROWS}, {row_bytes}, "
                       f"0x{first:04X}, 0x{last:04X}, 0, kFont{number}Set{k}Offsets, 0, {nxt}, "
                       f"kFont{number}Set{k}Bits}},")
        out.append("};")
    out.append("")
    out.append("}  // namespace tl")
    return "\n".join(out) + "\n"


def generate(fonts_dir, glyphs_path):
    tables = lead_tables()
    hand = read_hand_glyphs(glyphs_path)
    pcfs = {}
    for number, name in ((29, "6x9.pcf.gz"), (30, "5x8.pcf.gz")):
        pcf = PcfFont(Path(fonts_dir) / name)
        if "Public domain" not in str(pcf.properties.get("COPYRIGHT", "")):
            sys.exit(f"{name}: not the public-domain font this build expects")
        pcfs[number] = pcf
    unknown = {n for n, _ in hand} - set(pcfs)
    if unknown:
        sys.exit(f"glyphs drawn by hand for fonts {sorted(unknown)}: only 29 and 30 are drawn")
    font29 = build_font(pcfs[29], 29, hand, tables)
    font30 = build_font(pcfs[30], 30, hand, tables)
    return emit([(29, font29), (30, font30), (31, bold(font29)), (32, bold(font30))])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts", required=True, help="folder holding 6x9.pcf.gz and 5x8.pcf.gz")
    parser.add_argument("--glyphs", required=True, help="the glyphs drawn by hand")
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("--output", help="the C++ source to write")
    what.add_argument("--compare", help="a C++ source that must match this run byte for byte")
    args = parser.parse_args()
    text = generate(args.fonts, args.glyphs).encode("ascii")
    if args.compare:
        if Path(args.compare).read_bytes() != text:
            sys.exit(f"{args.compare} differs from what this run makes")
        return
    target = Path(args.output)
    if not target.exists() or target.read_bytes() != text:
        target.write_bytes(text)


if __name__ == "__main__":
    main()
