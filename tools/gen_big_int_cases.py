#!/usr/bin/env python3
"""Cases for the kernel's big integers: add, subtract, multiply, divide with
remainder, small powers, gcd, extended gcd and the decimal text round trip.

How the expected values are made, independently of the C++ code: Python's
integers compute every result exactly; math.gcd gives the gcd. A value is kept
when its magnitude fits 254 bytes (below 2^2032); otherwise the expected
result is the overflow class, written "OVF". Division truncates the quotient
toward zero and gives the remainder the dividend's sign, so a = q * b + r.
The extended gcd's coefficients are those of the binary three-vector method
(the kernel's algorithm, transcribed below from its steps); every case is also
checked here against math.gcd and x * |u| + y * |v| = g, so the transcription
cannot drift unnoticed.

Operands have 1 to 254 magnitude bytes, with the byte and 64-bit word
boundaries (1-3, 7-9, 15-17, 31-33, 63-65, 126-129, 252-254 bytes) drawn
often, mixed signs, zeros, ones, runs of 0xFF and lone top bits, sums and
products on both sides of the 254-byte limit and divisions built to need the
quotient-digit corrections.

Numbers are written as signed hexadecimal without a prefix ("-1fe", "0").
One case a line:
    add a b r | sub a b r | mul a b r | divmod a b q r | pow a e r
    gcd a b g | extgcd u v g x y | text value digits-in text-out
where pow's e is decimal (0 to 255) and text reads digits-in (decimal, no sign,
perhaps with leading zeros) as the magnitude of value and writes value as
text-out.

Rerun (the output is deterministic):
    python3 tools/gen_big_int_cases.py > tests/data/big_int_cases.txt
"""

import math
import random

MAX_BYTES = 254
LIMIT = 1 << (8 * MAX_BYTES)
BOUNDARY_LENGTHS = [1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65,
                    126, 127, 128, 129, 252, 253, 254]


def hx(n):
    if isinstance(n, str):
        return n
    return ("-" if n < 0 else "") + format(abs(n), "x")


def kept(n):
    return n if abs(n) < LIMIT else "OVF"


def length(rng):
    if rng.random() < 0.4:
        return rng.choice(BOUNDARY_LENGTHS)
    return rng.randint(1, MAX_BYTES)


def magnitude(rng, nbytes):
    """A magnitude of exactly nbytes bytes (top byte nonzero)."""
    kind = rng.random()
    top = 8 * nbytes
    if kind < 0.08:
        return (1 << top) - 1  # all 0xFF
    if kind < 0.14:
        return 1 << (top - 1)  # lone top bit
    if kind < 0.18:
        return 1 << (top - 8)  # 0x01 followed by zero bytes
    if kind < 0.24:  # a run of 0xFF over zeros, or the other way round
        cut = rng.randint(0, top - 8)
        return ((1 << top) - 1) ^ ((1 << cut) - 1) if rng.random() < 0.5 else (1 << cut) - 1 | (1 << (top - 1))
    return rng.randint(1 << (top - 8), (1 << top) - 1)


def signed(rng, nbytes=None):
    if rng.random() < 0.03:
        return rng.choice([0, 1, -1, 255, -255, 256])
    m = magnitude(rng, nbytes if nbytes else length(rng))
    return -m if rng.random() < 0.5 else m


def sign(n):
    return -1 if n < 0 else 1


def divmod_trunc(a, b):
    q = abs(a) // abs(b)
    if (a < 0) != (b < 0):
        q = -q
    return q, a - q * b


def ext_gcd(u, v):
    """The binary three-vector extended gcd, step by step as the kernel runs it."""
    u, v = abs(u), abs(v)
    if u == 0 or v == 0:
        return 0, 0, 0
    if u == 1:
        return 1, 1, 0
    if v == 1:
        return 1, 0, 1
    k = 0
    while u % 2 == 0 and v % 2 == 0:
        u, v, k = u // 2, v // 2, k + 1
    u1, u2, u3 = 1, 0, u
    w1, w2, w3 = v, 1 - u, v
    if u % 2:
        t1, t2, t3 = 0, -1, -v
    else:
        t1, t2, t3 = (1 + v) // 2, -u // 2, u // 2
    while True:
        while t3 % 2 == 0:
            if t1 % 2 or t2 % 2:
                t1, t2 = (t1 + v) // 2, (t2 - u) // 2
            else:
                t1, t2 = t1 // 2, t2 // 2
            t3 //= 2
        if t3 > 0:
            u1, u2, u3 = t1, t2, t3
        else:
            w1, w2, w3 = v - t1, -(u + t2), -t3
        t1, t2, t3 = u1 - w1, u2 - w2, u3 - w3
        if t1 < 0:
            t1, t2 = t1 + v, t2 - u
        if t3 == 0:
            break
    return u3 << k, u1, u2


def add_cases(rng, out, op, count):
    for i in range(count):
        mode = rng.random()
        a = signed(rng)
        if mode < 0.15:  # sums at the 254-byte limit
            a = (LIMIT - rng.randint(1, 300)) * rng.choice([1, -1])
            b = rng.randint(0, 600) * sign(a)
        elif mode < 0.3:  # cancellation
            b = -a + rng.randint(-70000, 70000)
        elif mode < 0.35:
            b = -a
        else:
            b = signed(rng)
        if op == "sub":
            b = -b
        r = a + b if op == "add" else a - b
        out.append(f"{op} {hx(a)} {hx(b)} {hx(kept(r))}")


def mul_cases(rng, out, count):
    for i in range(count):
        mode = rng.random()
        if mode < 0.4:  # byte lengths adding up to 253..257
            la = rng.randint(1, MAX_BYTES)
            lb = max(1, min(MAX_BYTES, rng.randint(253, 257) - la))
            a, b = signed(rng, la), signed(rng, lb)
        elif mode < 0.45:
            a, b = signed(rng), rng.choice([0, 1, -1])
        else:
            la = length(rng)
            a = signed(rng, la)
            b = signed(rng, rng.randint(1, max(1, MAX_BYTES - la)))
        if rng.random() < 0.5:
            a, b = b, a
        out.append(f"mul {hx(a)} {hx(b)} {hx(kept(a * b))}")


def divisor_with_top(rng, nbytes):
    m = magnitude(rng, nbytes)
    top = 8 * nbytes
    if nbytes > 8 and rng.random() < 0.3:  # top word all ones: estimates need correcting
        m |= ((1 << 64) - 1) << (top - 64)
    return m


def divmod_cases(rng, out, count):
    for i in range(count):
        mode = rng.random()
        la = length(rng)
        if mode < 0.1:
            lb = rng.randint(1, 2)
        elif mode < 0.15:
            lb = min(MAX_BYTES, la + rng.randint(1, 8))  # divisor longer
        else:
            lb = rng.randint(1, la)
        b = divisor_with_top(rng, lb)
        if mode > 0.7 and lb < la:
            # a = q * b + r with a quotient of all-ones words, near the divisor
            q = (1 << (8 * (la - lb))) - 1 - rng.randint(0, 3)
            r = b - 1 - rng.randint(0, min(b - 1, 5))
            a = q * b + r
            if a >= LIMIT:
                a = magnitude(rng, la)
        else:
            a = magnitude(rng, la) if rng.random() > 0.03 else 0
        a *= rng.choice([1, -1])
        b *= rng.choice([1, -1])
        q, r = divmod_trunc(a, b)
        out.append(f"divmod {hx(a)} {hx(b)} {hx(q)} {hx(r)}")


def pow_cases(rng, out, count):
    for i in range(count):
        mode = rng.random()
        if mode < 0.15:
            base = rng.choice([0, 1, -1, 2, -2, 3, 255, 256, -256])
        else:
            base = signed(rng, rng.randint(1, 32))
        bits = max(1, abs(base).bit_length())
        if abs(base) > 1 and mode > 0.3:  # results at the 254-byte limit
            e = 2032 // bits + rng.randint(-2, 1)
        else:
            e = rng.randint(0, 255)
        e = max(0, min(255, e))
        out.append(f"pow {hx(base)} {e} {hx(kept(base ** e))}")


def gcd_pair(rng):
    mode = rng.random()
    if mode < 0.1:
        return rng.choice([0, 1, -1]), signed(rng)
    if mode < 0.2:  # powers of two in common
        pair = []
        for j in range(2):
            nbytes = rng.randint(1, 100)
            pair.append(signed(rng, nbytes) << rng.randint(0, 8 * (MAX_BYTES - nbytes)))
        return tuple(pair)
    if mode < 0.6:  # a common factor
        g = magnitude(rng, rng.randint(1, 100))
        room = MAX_BYTES - (g.bit_length() + 7) // 8
        return (g * signed(rng, rng.randint(1, max(1, room))),
                g * signed(rng, rng.randint(1, max(1, room))))
    return signed(rng), signed(rng)


def gcd_cases(rng, out, count):
    for i in range(count):
        a, b = gcd_pair(rng)
        if abs(a) >= LIMIT or abs(b) >= LIMIT:
            continue
        out.append(f"gcd {hx(a)} {hx(b)} {hx(math.gcd(a, b))}")


def extgcd_cases(rng, out, count):
    for i in range(count):
        u, v = gcd_pair(rng)
        if abs(u) >= LIMIT or abs(v) >= LIMIT:
            continue
        if rng.random() < 0.5:
            u, v = v, u
        g, x, y = ext_gcd(u, v)
        if u != 0 and v != 0:
            assert g == math.gcd(u, v) and x * abs(u) + y * abs(v) == g, (u, v)
        out.append(f"extgcd {hx(u)} {hx(v)} {hx(g)} {hx(x)} {hx(y)}")


def text_cases(rng, out, count):
    for i in range(count):
        n = signed(rng) if rng.random() > 0.05 else 0
        digits = str(abs(n))
        if rng.random() < 0.2:
            digits = "0" * rng.randint(1, 5) + digits
        out.append(f"text {hx(n)} {digits} {n}")


def fixed_cases(out):
    """The limits themselves."""
    top = LIMIT - 1
    out.append(f"add {hx(top)} 1 OVF")
    out.append(f"add {hx(-top)} -1 OVF")
    out.append(f"sub {hx(top)} {hx(top)} 0")
    out.append(f"add ff 1 100")
    out.append(f"mul ff ff fe01")
    out.append(f"mul {hx(1 << 1015)} {hx(1 << 1015)} {hx(1 << 2030)}")
    out.append(f"mul {hx(1 << 1016)} {hx(1 << 1015)} {hx(1 << 2031)}")
    out.append(f"mul {hx(1 << 1016)} {hx(1 << 1016)} OVF")
    out.append(f"pow 2 255 {hx(2 ** 255)}")
    out.append(f"text {hx(top)} {top} {top}")
    out.append(f"text {hx(-top)} {top} {-top}")
    out.append(f"text 0 000 0")
    out.append(f"extgcd f0 2e 2 {hx(ext_gcd(240, 46)[1])} {hx(ext_gcd(240, 46)[2])}")


def main():
    rng = random.Random(20)
    out = []
    fixed_cases(out)
    add_cases(rng, out, "add", 700)
    add_cases(rng, out, "sub", 700)
    mul_cases(rng, out, 900)
    divmod_cases(rng, out, 1200)
    pow_cases(rng, out, 400)
    gcd_cases(rng, out, 500)
    extgcd_cases(rng, out, 500)
    text_cases(rng, out, 500)
    print("\n".join(out))


if __name__ == "__main__":
    main()
