#!/usr/bin/env python3
"""Writes the .bmp files that the bitmap import tests read.

Standard library only. Run from the top of a clone:

    python3 tools/gen_bmp_fixtures.py tests/data/host/bmp

Each file is written field by field (14-byte file header, 40-byte information
header, colour table, rows padded to 4 bytes), independently of the reader
under test. The pixel patterns are simple formulas so a test can recompute
every pixel: pattern(x, y) is dark when (x + 2 * y) % 3 == 0.
"""

import os
import struct
import sys


def dark(x, y):
    return (x + 2 * y) % 3 == 0


def mono_rows(width, height, dark_bit, top_down, pad_byte=0):
    """Rows as they sit in the file: bottom row first unless top-down."""
    row_bytes = (width + 7) // 8
    stride = (row_bytes + 3) // 4 * 4
    rows = []
    for y in range(height):
        bits = bytearray(row_bytes)
        for x in range(width):
            bit = dark_bit if dark(x, y) else 1 - dark_bit
            if bit:
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(bits) + bytes([pad_byte]) * (stride - row_bytes))
    if not top_down:
        rows.reverse()
    return b"".join(rows)


def bmp(width, height, bit_count, pixels, palette, gap=b"", info_extra=b"",
        stored_height=None, compression=0, planes=1):
    info_size = 40 + len(info_extra)
    offset = 14 + info_size + len(palette) + len(gap)
    info = struct.pack("<IiiHHIIiiII", info_size, width,
                       height if stored_height is None else stored_height,
                       planes, bit_count, compression, len(pixels), 2835, 2835,
                       len(palette) // 4, 0) + info_extra
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + gap + pixels


BLACK_WHITE = bytes([0, 0, 0, 0, 255, 255, 255, 0])
WHITE_BLACK = bytes([255, 255, 255, 0, 0, 0, 0, 0])


def fixtures():
    out = {}
    # Ordinary monochrome files: entry 0 black.
    out["mono_9x3.bmp"] = bmp(9, 3, 1, mono_rows(9, 3, 0, False, 0xAA), BLACK_WHITE)
    out["holiday_photo.bmp"] = bmp(16, 4, 1, mono_rows(16, 4, 0, False), BLACK_WHITE)
    out["wide_1200x50.bmp"] = bmp(1200, 50, 1, mono_rows(1200, 50, 0, False), BLACK_WHITE)
    # Colour table the other way round: bit 1 is dark.
    out["inverted_palette_9x3.bmp"] = bmp(9, 3, 1, mono_rows(9, 3, 1, False), WHITE_BLACK)
    # Top-down rows (negative height).
    out["top_down_9x3.bmp"] = bmp(9, 3, 1, mono_rows(9, 3, 0, True), BLACK_WHITE,
                                  stored_height=-3)
    # A 108-byte information header and a gap before the rows: the rows begin
    # at the file header's offset, not at byte 62.
    out["v4_header_9x3.bmp"] = bmp(9, 3, 1, mono_rows(9, 3, 0, False), BLACK_WHITE,
                                   gap=b"\x55" * 6, info_extra=b"\0" * 68)
    # Refused ones.
    rgb = bytes([0, 0, 255] * 4 + [0] * 0)
    out["colour_24bit.bmp"] = bmp(4, 2, 24, rgb * 2, b"")
    out["negative_width.bmp"] = bmp(-9, 3, 1, mono_rows(9, 3, 0, False), BLACK_WHITE)
    whole = bmp(64, 64, 1, mono_rows(64, 64, 0, False), BLACK_WHITE)
    out["truncated_64x64.bmp"] = whole[: len(whole) // 2]
    out["huge_40000x1.bmp"] = bmp(40000, 1, 1, b"\0" * 8, BLACK_WHITE)
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "tests/data/host/bmp"
    os.makedirs(folder, exist_ok=True)
    for name, data in sorted(fixtures().items()):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
