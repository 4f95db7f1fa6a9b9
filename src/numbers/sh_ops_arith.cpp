// Arithmetic instructions: add, subtract, compare, division steps, multiply.
#include "numbers/sh_cpu_ops.h"
#include "numbers/sh_memory_map.h"

namespace tl {
namespace {

std::int32_t Signed(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}

void Compare(ShMachine& m, bool t) {
    m.cpu.SetT(t);
    ShNext(m);
}

bool Flag(const ShCpu& c, std::uint32_t bit) {
    return (c.sr & bit) != 0;
}
void SetFlag(ShCpu& c, std::uint32_t bit, bool on) {
    c.sr = on ? (c.sr | bit) : (c.sr & ~bit);
}

void SetMac(ShCpu& c, std::uint64_t v) {
    c.mach = static_cast<std::uint32_t>(v >> 32);
    c.macl = static_cast<std::uint32_t>(v);
}

}  // namespace

void ShAdd(ShMachine& m, std::uint32_t op) {
    ShRn(m, op) += ShRm(m, op);
    ShNext(m);
}

void ShAddImm(ShMachine& m, std::uint32_t op) {
    ShRn(m, op) += ShSignExtend8(op);
    ShNext(m);
}

void ShAddc(ShMachine& m, std::uint32_t op) {
    std::uint32_t& rn = ShRn(m, op);
    std::uint64_t sum = std::uint64_t{rn} + ShRm(m, op) + (m.cpu.T() ? 1 : 0);
    rn = static_cast<std::uint32_t>(sum);
    m.cpu.SetT(sum >> 32);
    ShNext(m);
}

void ShAddv(ShMachine& m, std::uint32_t op) {
    std::uint32_t& rn = ShRn(m, op);
    std::int64_t sum = std::int64_t{Signed(rn)} + Signed(ShRm(m, op));
    rn = static_cast<std::uint32_t>(sum);
    m.cpu.SetT(sum != Signed(rn));
    ShNext(m);
}

void ShSub(ShMachine& m, std::uint32_t op) {
    ShRn(m, op) -= ShRm(m, op);
    ShNext(m);
}

void ShSubc(ShMachine& m, std::uint32_t op) {
    std::uint32_t& rn = ShRn(m, op);
    std::uint64_t diff = std::uint64_t{rn} - ShRm(m, op) - (m.cpu.T() ? 1 : 0);
    rn = static_cast<std::uint32_t>(diff);
    m.cpu.SetT(diff >> 32);  // a borrow wraps into the upper half
    ShNext(m);
}

void ShSubv(ShMachine& m, std::uint32_t op) {
    std::uint32_t& rn = ShRn(m, op);
    std::int64_t diff = std::int64_t{Signed(rn)} - Signed(ShRm(m, op));
    rn = static_cast<std::uint32_t>(diff);
    m.cpu.SetT(diff != Signed(rn));
    ShNext(m);
}

void ShNeg(ShMachine& m, std::uint32_t op) {
    ShRn(m, op) = 0u - ShRm(m, op);
    ShNext(m);
}

void ShNegc(ShMachine& m, std::uint32_t op) {
    std::uint64_t diff = std::uint64_t{0} - ShRm(m, op) - (m.cpu.T() ? 1 : 0);
    ShRn(m, op) = static_cast<std::uint32_t>(diff);
    m.cpu.SetT(diff >> 32);
    ShNext(m);
}

void ShCmpEqImm(ShMachine& m, std::uint32_t op) {
    Compare(m, m.cpu.r[0] == ShSignExtend8(op));
}
void ShCmpEq(ShMachine& m, std::uint32_t op) {
    Compare(m, ShRn(m, op) == ShRm(m, op));
}
void ShCmpHs(ShMachine& m, std::uint32_t op) {
    Compare(m, ShRn(m, op) >= ShRm(m, op));
}
void ShCmpGe(ShMachine& m, std::uint32_t op) {
    Compare(m, Signed(ShRn(m, op)) >= Signed(ShRm(m, op)));
}
void ShCmpHi(ShMachine& m, std::uint32_t op) {
    Compare(m, ShRn(m, op) > ShRm(m, op));
}
void ShCmpGt(ShMachine& m, std::uint32_t op) {
    Compare(m, Signed(ShRn(m, op)) > Signed(ShRm(m, op)));
}
void ShCmpPz(ShMachine& m, std::uint32_t op) {
    Compare(m, Signed(ShRn(m, op)) >= 0);
}
void ShCmpPl(ShMachine& m, std::uint32_t op) {
    Compare(m, Signed(ShRn(m, op)) > 0);
}

void ShCmpStr(ShMachine& m, std::uint32_t op) {
    std::uint32_t x = ShRn(m, op) ^ ShRm(m, op);
    bool anyEqual = !(x & 0xFF000000) || !(x & 0x00FF0000) || !(x & 0x0000FF00) || !(x & 0xFF);
    Compare(m, anyEqual);
}

void ShDiv0s(ShMachine& m, std::uint32_t op) {
    ShCpu& c = m.cpu;
    bool q = ShRn(m, op) >> 31, mm = ShRm(m, op) >> 31;
    SetFlag(c, kShSrQ, q);
    SetFlag(c, kShSrM, mm);
    Compare(m, q != mm);
}

void ShDiv0u(ShMachine& m, std::uint32_t) {
    m.cpu.sr &= ~(kShSrQ | kShSrM | kShSrT);
    ShNext(m);
}

// One step of non-restoring division: shifts T into Rn and adds or subtracts
// Rm by Q and M, as the processor's manual gives it.
void ShDiv1(ShMachine& m, std::uint32_t op) {
    ShCpu& c = m.cpu;
    std::uint32_t& rn = ShRn(m, op);
    std::uint32_t rm = ShRm(m, op);
    bool oldQ = Flag(c, kShSrQ), mFlag = Flag(c, kShSrM);
    bool q = rn >> 31;
    rn = (rn << 1) | (c.T() ? 1 : 0);
    std::uint32_t before = rn;
    bool subtract = oldQ == mFlag;
    rn = subtract ? rn - rm : rn + rm;
    bool carry = subtract ? rn > before : rn < before;  // borrow or carry out
    q = (q != carry) != mFlag;
    SetFlag(c, kShSrQ, q);
    Compare(m, q == mFlag);
}

void ShDt(ShMachine& m, std::uint32_t op) {
    Compare(m, --ShRn(m, op) == 0);
}

void ShExtsB(ShMachine& m, std::uint32_t op) {
    ShRn(m, op) = ShSignExtend8(ShRm(m, op));
    ShNext(m);
}
void ShExtsW(ShMachine& m, std::uint32_t op) {
    ShRn(m, op) = ShSignExtend16(ShRm(m, op));
    ShNext(m);
}
void ShExtuB(ShMachine& m, std::uint32_t op) {
    ShRn(m, op) = ShRm(m, op) & 0xFF;
    ShNext(m);
}
void ShExtuW(ShMachine& m, std::uint32_t op) {
    ShRn(m, op) = ShRm(m, op) & 0xFFFF;
    ShNext(m);
}

void ShMulL(ShMachine& m, std::uint32_t op) {
    m.cpu.macl = ShRn(m, op) * ShRm(m, op);
    ShNext(m);
}

void ShMulsW(ShMachine& m, std::uint32_t op) {
    std::int32_t p = std::int32_t{static_cast<std::int16_t>(ShRn(m, op))} *
                     static_cast<std::int16_t>(ShRm(m, op));
    m.cpu.macl = static_cast<std::uint32_t>(p);
    ShNext(m);
}

void ShMuluW(ShMachine& m, std::uint32_t op) {
    m.cpu.macl = (ShRn(m, op) & 0xFFFF) * (ShRm(m, op) & 0xFFFF);
    ShNext(m);
}

void ShDmulsL(ShMachine& m, std::uint32_t op) {
    std::int64_t p = std::int64_t{Signed(ShRn(m, op))} * Signed(ShRm(m, op));
    SetMac(m.cpu, static_cast<std::uint64_t>(p));
    ShNext(m);
}

void ShDmuluL(ShMachine& m, std::uint32_t op) {
    SetMac(m.cpu, std::uint64_t{ShRn(m, op)} * ShRm(m, op));
    ShNext(m);
}

// MAC.L @Rm+,@Rn+: MAC += the signed product of the two longs; with S set
// the sum saturates to 48 bits.
void ShMacL(ShMachine& m, std::uint32_t op) {
    ShCpu& c = m.cpu;
    int n = ShN(op), rm = ShM(op);
    std::int32_t a = Signed(ShRead32(m, c.r[n], n));
    c.r[n] += 4;
    std::int32_t b = Signed(ShRead32(m, c.r[rm], rm));
    c.r[rm] += 4;
    std::int64_t mac = static_cast<std::int64_t>((std::uint64_t{c.mach} << 32) | c.macl);
    // Two's-complement wrap, as the 64-bit accumulator does.
    auto sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(mac) +
                                         static_cast<std::uint64_t>(std::int64_t{a} * b));
    if (Flag(c, kShSrS)) {
        constexpr std::int64_t kMax = (std::int64_t{1} << 47) - 1, kMin = -(std::int64_t{1} << 47);
        sum = sum > kMax ? kMax : sum < kMin ? kMin : sum;
    }
    SetMac(c, static_cast<std::uint64_t>(sum));
    ShNext(m);
}

// MAC.W @Rm+,@Rn+: the same for signed words; with S set MACL alone
// accumulates, saturating to 32 bits, and an overflow sets MACH to 1.
void ShMacW(ShMachine& m, std::uint32_t op) {
    ShCpu& c = m.cpu;
    int n = ShN(op), rm = ShM(op);
    auto a = static_cast<std::int16_t>(ShRead16(m, c.r[n], n));
    c.r[n] += 2;
    auto b = static_cast<std::int16_t>(ShRead16(m, c.r[rm], rm));
    c.r[rm] += 2;
    std::int64_t product = std::int64_t{a} * b;
    if (Flag(c, kShSrS)) {
        std::int64_t sum = std::int64_t{Signed(c.macl)} + product;
        if (sum > INT32_MAX || sum < INT32_MIN) {
            c.macl = sum > 0 ? 0x7FFFFFFF : 0x80000000;
            c.mach = 1;
        } else {
            c.macl = static_cast<std::uint32_t>(sum);
        }
    } else {
        std::uint64_t mac = (std::uint64_t{c.mach} << 32) | c.macl;
        SetMac(c, mac + static_cast<std::uint64_t>(product));
    }
    ShNext(m);
}

}  // namespace tl
