#!/usr/bin/env python3
"""Byte-exact link packets, computed from the packet rules alone, for the
packet writer's tests.

How the bytes are made, independently of the C++ code:
- Header numbers are upper-case hexadecimal ASCII digits of fixed width.
- A data byte below 0x20 travels as 0x5C and the byte plus 0x20; 0x5C as
  0x5C 0x5C; every other byte as it is. Command code digits and bytes
  appended as hex digits are never escaped.
- A framed packet is its type byte (0x01 command, 0x02 block), the sequence
  (2 digits), the size of the escaped data (4 digits), the data and a check
  of 2 digits: 256 minus the low byte of the sum of the size digits and the
  data bytes, modulo 256.
- Answers are 0x06 or 0x15 and the sequence; cancels 0x18, the sequence and
  the code (4 digits).
The four packets given with the protocol are checked against their known
bytes before anything is written.

One packet a line, tab-separated: a name the test builds the same packet
by, and the bytes in hex. Rerun (the output is deterministic):
    python3 tools/gen_link_packet_vectors.py > tests/data/link_packet_vectors.txt
"""


def hex_digits(value, width):
    return ("%0*X" % (width, value)).encode()


def escape(data):
    out = bytearray()
    for b in data:
        if b < 0x20:
            out += bytes([0x5C, b + 0x20])
        elif b == 0x5C:
            out += b"\x5c\x5c"
        else:
            out.append(b)
    return bytes(out)


def framed(kind, seq, data):
    size = hex_digits(len(data), 4)
    check = (256 - (sum(size) + sum(data)) % 256) % 256
    return bytes([kind]) + hex_digits(seq, 2) + size + data + hex_digits(check, 2)


def command(seq, code, payload=b"", hex_bytes=()):
    data = hex_digits(code, 4) + escape(payload)
    for b in hex_bytes:
        data += hex_digits(b, 2)
    return framed(0x01, seq, data)


def block(seq, payload):
    return framed(0x02, seq, escape(payload))


def u16(value):
    return bytes([value & 0xFF, value >> 8])


VECTORS = [
    ("command-0011-seq0", command(0, 0x0011)),
    ("connect-0003-87-seq1", command(1, 0x0003, hex_bytes=[0x87])),
    ("status-0-seq2", command(2, 0x0010, u16(0))),
    ("status-FFFF-seq2", command(2, 0x0010, u16(0xFFFF))),
    ("status-125C-seq7F", command(0x7F, 0x0010, u16(0x125C))),
    ("block-001F5C20FF-seq3", block(3, bytes([0x00, 0x1F, 0x5C, 0x20, 0xFF]))),
    ("block-all-bytes-seqFF", block(0xFF, bytes(range(256)))),
    ("block-empty-seq00", block(0, b"")),
    ("command-ABCD-mixed-seq10", command(0x10, 0xABCD, b"A\x0a\\z\x00", [0x0F, 0xF0])),
    ("answer-ack-seq3C", b"\x06" + hex_digits(0x3C, 2)),
    ("answer-nak-seqFF", b"\x15" + hex_digits(0xFF, 2)),
    ("cancel-seq05-code0002", b"\x18" + hex_digits(5, 2) + hex_digits(2, 4)),
    ("cancel-seqA0-code0004", b"\x18" + hex_digits(0xA0, 2) + hex_digits(4, 4)),
]

KNOWN = {
    "command-0011-seq0": "01 30 30 30 30 30 34 30 30 31 31 37 41",
    "connect-0003-87-seq1": "01 30 31 30 30 30 36 30 30 30 33 38 37 30 38",
    "status-0-seq2": "01 30 32 30 30 30 38 30 30 31 30 5C 20 5C 20 37 46",
    "block-001F5C20FF-seq3": "02 30 33 30 30 30 38 5C 20 5C 3F 5C 5C 20 FF 34 41",
}


def main():
    table = dict(VECTORS)
    for name, known in KNOWN.items():
        if table[name] != bytes.fromhex(known):
            raise SystemExit("%s does not give the known bytes" % name)
    for name, data in VECTORS:
        print("%s\t%s" % (name, data.hex(" ").upper()))


if __name__ == "__main__":
    main()
