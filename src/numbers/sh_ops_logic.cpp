// Logic, shift and rotate instructions.
#include "numbers/sh_cpu_ops.h"
#include "numbers/sh_memory_map.h"

namespace tl {
namespace {

// The byte forms read, change and write back the byte at GBR + R0.
template <typename F>
void ModifyGbrByte(ShMachine& m, F f) {
    std::uint32_t address = m.cpu.gbr + m.cpu.r[0];
    std::uint32_t v = ShReadRaw(m, address, 1);
    if (m.fault == ShFault::None) ShWriteRaw(m, address, 1, f(v));
    ShNext(m);
}

// Sets T to the bit shifted out, then stores the shifted value.
void ShiftOut(ShMachine& m, std::uint32_t op, bool t, std::uint32_t v) {
    m.cpu.SetT(t);
    ShRn(m, op) = v;
    ShNext(m);
}

void SetRn(ShMachine& m, std::uint32_t op, std::uint32_t v) {
    ShRn(m, op) = v;
    ShNext(m);
}

}  // namespace

void ShAnd(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) & ShRm(m, op));
}
void ShOr(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) | ShRm(m, op));
}
void ShXor(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) ^ ShRm(m, op));
}
void ShNot(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ~ShRm(m, op));
}

void ShAndImm(ShMachine& m, std::uint32_t op) {
    m.cpu.r[0] &= op & 0xFF;
    ShNext(m);
}
void ShOrImm(ShMachine& m, std::uint32_t op) {
    m.cpu.r[0] |= op & 0xFF;
    ShNext(m);
}
void ShXorImm(ShMachine& m, std::uint32_t op) {
    m.cpu.r[0] ^= op & 0xFF;
    ShNext(m);
}

void ShAndB(ShMachine& m, std::uint32_t op) {
    ModifyGbrByte(m, [op](std::uint32_t v) { return v & op & 0xFF; });
}
void ShOrB(ShMachine& m, std::uint32_t op) {
    ModifyGbrByte(m, [op](std::uint32_t v) { return (v | op) & 0xFF; });
}
void ShXorB(ShMachine& m, std::uint32_t op) {
    ModifyGbrByte(m, [op](std::uint32_t v) { return (v ^ op) & 0xFF; });
}

void ShTst(ShMachine& m, std::uint32_t op) {
    m.cpu.SetT((ShRn(m, op) & ShRm(m, op)) == 0);
    ShNext(m);
}
void ShTstImm(ShMachine& m, std::uint32_t op) {
    m.cpu.SetT((m.cpu.r[0] & op & 0xFF) == 0);
    ShNext(m);
}
void ShTstB(ShMachine& m, std::uint32_t op) {
    m.cpu.SetT((ShReadRaw(m, m.cpu.gbr + m.cpu.r[0], 1) & op & 0xFF) == 0);
    ShNext(m);
}

void ShTasB(ShMachine& m, std::uint32_t op) {
    int n = ShN(op);
    std::uint32_t v = ShRead8(m, m.cpu.r[n], n);
    m.cpu.SetT(v == 0);
    if (m.fault == ShFault::None) ShWrite8(m, m.cpu.r[n], n, v | 0x80);
    ShNext(m);
}

void ShRotl(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op);
    ShiftOut(m, op, v >> 31, (v << 1) | (v >> 31));
}
void ShRotr(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op);
    ShiftOut(m, op, v & 1, (v >> 1) | (v << 31));
}
void ShRotcl(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op);
    ShiftOut(m, op, v >> 31, (v << 1) | (m.cpu.T() ? 1 : 0));
}
void ShRotcr(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op);
    ShiftOut(m, op, v & 1, (v >> 1) | (m.cpu.T() ? 0x80000000 : 0));
}

void ShShal(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op);
    ShiftOut(m, op, v >> 31, v << 1);
}
void ShShll(ShMachine& m, std::uint32_t op) {
    ShShal(m, op);
}
void ShShar(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op);
    ShiftOut(m, op, v & 1, static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> 1));
}
void ShShlr(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op);
    ShiftOut(m, op, v & 1, v >> 1);
}

void ShShll2(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) << 2);
}
void ShShll8(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) << 8);
}
void ShShll16(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) << 16);
}
void ShShlr2(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) >> 2);
}
void ShShlr8(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) >> 8);
}
void ShShlr16(ShMachine& m, std::uint32_t op) {
    SetRn(m, op, ShRn(m, op) >> 16);
}

// SHAD and SHLD: a count of 0 or more shifts left by its low five bits, a
// negative one right by 32 minus them. A negative count whose low five bits
// are zero leaves Rn as it is, as the handheld's routines expect.
void ShShad(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op), count = ShRm(m, op);
    if (!(count >> 31)) return SetRn(m, op, v << (count & 31));
    if (!(count & 31)) return SetRn(m, op, v);
    SetRn(m, op, static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> (32 - (count & 31))));
}

void ShShld(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShRn(m, op), count = ShRm(m, op);
    if (!(count >> 31)) return SetRn(m, op, v << (count & 31));
    if (!(count & 31)) return SetRn(m, op, v);
    SetRn(m, op, v >> (32 - (count & 31)));
}

}  // namespace tl
