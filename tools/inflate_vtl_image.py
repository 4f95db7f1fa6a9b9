#!/usr/bin/env python3
"""Reads a .vtl document on its own, independently of the program, and writes
the main-memory image it holds, inflated, to a file.

    python3 tools/inflate_vtl_image.py document.vtl image.bin

It checks the file as it goes: version 2, folder and file records, one image
record whose size field is 0x80000, a check byte that makes the bytes of the
whole file (number values and raw blocks) sum to 0 modulo 256, nothing after
it, and an image that inflates to exactly 524,288 bytes. It then prints the
five header words of the image as big-endian words, one per line in hex, and
the folders and files it found. Any problem ends it with status 1.

Standard library only.
"""
import sys
import zlib

IMAGE_BYTES = 0x80000


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.sum = 0

    def number(self, digits):
        text = self.data[self.pos:self.pos + digits]
        if len(text) != digits:
            raise ValueError("file ends inside a number at %d" % self.pos)
        value = int(text, 16)
        self.pos += digits
        self.sum += sum(value.to_bytes(digits // 2, "big"))
        return value

    def raw(self, n):
        block = self.data[self.pos:self.pos + n]
        if len(block) != n:
            raise ValueError("file ends inside a block at %d" % self.pos)
        self.pos += n
        self.sum += sum(block)
        return block

    def name(self):
        length = self.number(4)
        if not 1 <= length <= 255:
            raise ValueError("name length %d" % length)
        return self.raw(length)


def parse(data):
    r = Reader(data)
    if r.number(4) != 2:
        raise ValueError("not a version-2 document")
    r.number(4)  # folder count
    folders, image = [], None
    while r.pos < len(data):
        tag = r.number(2)
        if tag == 1:
            folders.append((r.name(), []))
            r.number(4)  # file count
        elif tag == 2:
            name = r.name()
            r.number(2)  # type
            r.number(2)  # attributes
            size = r.number(8)
            folders[-1][1].append((name, r.raw(size) if size else b""))
        elif tag == 3:
            r.number(8)  # old block address
            if r.number(8) != IMAGE_BYTES:
                raise ValueError("image size field")
            image = zlib.decompress(r.raw(r.number(8)))
        elif tag == 4:
            r.number(2)
            if r.sum % 256 != 0:
                raise ValueError("bytes sum to %d, not 0" % (r.sum % 256))
            if r.pos != len(data):
                raise ValueError("bytes after the check byte")
            if image is None:
                raise ValueError("no image record")
            return folders, image
        else:
            raise ValueError("tag %d" % tag)
    raise ValueError("no check record")


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        folders, image = parse(open(argv[1], "rb").read())
        if len(image) != IMAGE_BYTES:
            raise ValueError("image inflates to %d bytes" % len(image))
    except (ValueError, zlib.error) as e:
        print("%s: %s" % (argv[1], e), file=sys.stderr)
        return 1
    with open(argv[2], "wb") as out:
        out.write(image)
    for i in range(5):
        print("%08x" % int.from_bytes(image[4 * i:4 * i + 4], "big"))
    for name, files in folders:
        print(name.decode("latin-1"), len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
