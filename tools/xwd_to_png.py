#!/usr/bin/env python3
"""Turns the frame buffer that Xvfb writes with -fbdir (an XWD image of 24 or
32 bits per pixel) into a PNG, cropped to the part that is not the empty
black desktop, with a margin.

    python3 tools/xwd_to_png.py /tmp/fb/Xvfb_screen0 out.png [margin]

Standard library only.
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, version = header[0], header[1]
    if version != 7:
        raise SystemExit("not an XWD version 7 file")
    width, height = header[4], header[5]
    byte_order = header[7]  # 0 LSB first, 1 MSB first
    bits_per_pixel = header[11]
    bytes_per_line = header[12]
    ncolors = header[19]
    if bits_per_pixel != 32:
        raise SystemExit("only 32 bits per pixel are read")
    offset = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
        px = []
        for x in range(width):
            b = line[x * 4: x * 4 + 4]
            v = int.from_bytes(b, "little" if byte_order == 0 else "big")
            px.append(((v >> 16) & 255, (v >> 8) & 255, v & 255))
        rows.append(px)
    return width, height, rows


def crop(width, height, rows, margin):
    xs = [x for y in range(height) for x in range(width) if rows[y][x] != (0, 0, 0)]
    ys = [y for y in range(height) if any(p != (0, 0, 0) for p in rows[y])]
    if not xs:
        return rows
    x0, x1 = max(0, min(xs) - margin), min(width, max(xs) + 1 + margin)
    y0, y1 = max(0, min(ys) - margin), min(height, max(ys) + 1 + margin)
    return [row[x0:x1] for row in rows[y0:y1]]


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    margin = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    width, height, rows = read_xwd(sys.argv[1])
    write_png(sys.argv[2], crop(width, height, rows, margin))


if __name__ == "__main__":
    main()
