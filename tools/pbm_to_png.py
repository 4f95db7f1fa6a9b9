#!/usr/bin/env python3
"""Turns a PBM screen image (P4 or P1, as the tests write them) into a PNG a
person can look at, enlarged.

    python3 tools/pbm_to_png.py tests/data/gui/draw_scene.pbm out.png [scale]

Standard library only.
"""
import struct
import sys
import zlib


def read_pbm(path):
    data = open(path, "rb").read()
    tokens, pos = [], 0
    while len(tokens) < 3:  # magic, width, height; comments start with '#'
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        tokens.append(data[pos:end])
        pos = end
    magic, w, h = tokens[0], int(tokens[1]), int(tokens[2])
    if magic == b"P4":
        body = data[pos + 1:]
        stride = (w + 7) // 8
        return w, h, [[(body[y * stride + x // 8] >> (7 - x % 8)) & 1 for x in range(w)] for y in range(h)]
    if magic == b"P1":
        bits = [int(c) for c in data[pos:].decode() if c in "01"]
        return w, h, [bits[y * w:(y + 1) * w] for y in range(h)]
    raise SystemExit(f"{path}: not a PBM image")


def write_png(path, w, h, pixels, scale):
    raw = bytearray()
    for y in range(h * scale):
        raw.append(0)
        raw.extend(0 if pixels[y // scale][x // scale] else 255 for x in range(w * scale))

    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    header = struct.pack(">IIBBBBB", w * scale, h * scale, 8, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw)))
                + chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    scale = int(sys.argv[3]) if len(sys.argv) == 4 else 3
    w, h, pixels = read_pbm(sys.argv[1])
    write_png(sys.argv[2], w, h, pixels, scale)


if __name__ == "__main__":
    main()
