#!/usr/bin/env python3
"""Cases for residues modulo a prime: the big-integer operations (remainder,
difference, sum, product, inverse and symmetric residue) and the 16-bit
residue operations of primes below 32768.

How the expected values are made, independently of the C++ code: Python's
integers; a % p for the non-negative remainder, pow(a, -1, m) for inverses
(a ValueError there, when a shares a factor with m, is written "ERR16": the
kernel raises 16 rather than give a wrong inverse). The symmetric residue is
r - p when 2r > p, with r = a % p.

Operands have 1 to 254 magnitude bytes, signed, with zeros and ones drawn
often. Moduli are primes up to 32749 (the largest 16-bit prime in use), a few
large odd moduli, and prime powers for the inverses that cannot exist.

Big numbers are signed hexadecimal without a prefix; 16-bit values decimal.
One case a line:
    modp a p r | submodp a b p r | addmodp a b p r | mulmodp a b p r
    inv a m r | sym a p r
    add16 a b p r | sub16 a b p r | mul16 a b p r | red16 a p r | inv16 a p r

Rerun (the output is deterministic):
    python3 tools/gen_modular_cases.py > tests/data/modular_cases.txt
"""
import random

rng = random.Random(20261214)


def primes_below(n):
    sieve = bytearray([1]) * n
    sieve[0] = sieve[1] = 0
    for i in range(2, int(n ** 0.5) + 1):
        if sieve[i]:
            sieve[i * i::i] = bytearray(len(sieve[i * i::i]))
    return [i for i in range(n) if sieve[i]]


PRIMES = primes_below(32750)


def hx(v):
    return ("-" if v < 0 else "") + format(abs(v), "x")


def big(max_bytes=254):
    pick = rng.random()
    if pick < 0.05:
        return 0
    if pick < 0.1:
        return rng.choice([1, -1])
    n = rng.randint(1, max_bytes)
    v = rng.getrandbits(8 * n) | (1 << (8 * n - 1))
    return -v if rng.random() < 0.4 else v


def modulus():
    pick = rng.random()
    if pick < 0.8:
        return rng.choice(PRIMES[-50:] if rng.random() < 0.3 else PRIMES)
    # A large odd modulus, short enough that products of residues fit.
    return rng.getrandbits(8 * rng.randint(2, 120)) | 1


def main():
    out = []
    for _ in range(250):
        a, b, p = big(), big(), modulus()
        out.append(f"modp {hx(a)} {hx(p)} {hx(a % p)}")
        out.append(f"submodp {hx(a)} {hx(b)} {hx(p)} {hx((a - b) % p)}")
        out.append(f"addmodp {hx(a)} {hx(b)} {hx(p)} {hx((a + b) % p)}")
        out.append(f"mulmodp {hx(a)} {hx(b)} {hx(p)} {hx((a * b) % p)}")
        r = a % p
        out.append(f"sym {hx(a)} {hx(p)} {hx(r - p if 2 * r > p else r)}")
        try:
            inv = hx(pow(a, -1, p)) if a % p else "0"
        except ValueError:
            inv = "ERR16"
        out.append(f"inv {hx(a)} {hx(p)} {inv}")
    for _ in range(60):
        q = rng.choice(PRIMES[:40])
        m = q ** rng.randint(2, 5)
        a = q * rng.randint(1, m) * rng.choice([1, -1])
        try:
            inv = hx(pow(a, -1, m)) if a % m else "0"
        except ValueError:
            inv = "ERR16"
        out.append(f"inv {hx(a)} {hx(m)} {inv}")
    for _ in range(600):
        p = rng.choice(PRIMES[-50:] if rng.random() < 0.3 else PRIMES)
        a, b = rng.randrange(p), rng.randrange(p)
        out.append(f"add16 {a} {b} {p} {(a + b) % p}")
        out.append(f"sub16 {a} {b} {p} {(a - b) % p}")
        out.append(f"mul16 {a} {b} {p} {(a * b) % p}")
        w = rng.randint(-(2 ** 31), 2 ** 31 - 1)
        out.append(f"red16 {w} {p} {w % p}")
        out.append(f"inv16 {a} {p} {pow(a, -1, p) if a else 0}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
