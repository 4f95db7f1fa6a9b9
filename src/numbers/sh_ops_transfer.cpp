// Data-transfer instructions: moves between registers and memory.
#include "numbers/sh_cpu_ops.h"
#include "numbers/sh_memory_map.h"

namespace tl {
namespace {

constexpr ShByteForm kIndexed = ShByteForm::Indexed;

// A signed load of 1, 2 or 4 bytes through the region rules.
std::uint32_t Load(ShMachine& m, int bytes, std::uint32_t address, int base,
                   ShByteForm form = ShByteForm::Direct) {
    switch (bytes) {
        case 1:
            return ShSignExtend8(ShRead8(m, address, base, form));
        case 2:
            return ShSignExtend16(ShRead16(m, address, base));
        default:
            return ShRead32(m, address, base);
    }
}

void Store(ShMachine& m, int bytes, std::uint32_t address, int base, std::uint32_t value,
           ShByteForm form = ShByteForm::Direct) {
    switch (bytes) {
        case 1:
            return ShWrite8(m, address, base, value, form);
        case 2:
            return ShWrite16(m, address, base, value);
        default:
            return ShWrite32(m, address, base, value);
    }
}

template <int kBytes>
void StoreAtRn(ShMachine& m, std::uint32_t op) {
    int n = ShN(op);
    Store(m, kBytes, m.cpu.r[n], n, m.cpu.r[ShM(op)]);
    ShNext(m);
}

template <int kBytes>
void LoadAtRm(ShMachine& m, std::uint32_t op) {
    int rm = ShM(op);
    m.cpu.r[ShN(op)] = Load(m, kBytes, m.cpu.r[rm], rm);
    ShNext(m);
}

template <int kBytes>
void Push(ShMachine& m, std::uint32_t op) {
    int n = ShN(op);
    m.cpu.r[n] -= kBytes;
    Store(m, kBytes, m.cpu.r[n], n, m.cpu.r[ShM(op)]);
    ShNext(m);
}

// A load into its own address register does not increment it.
template <int kBytes>
void Pop(ShMachine& m, std::uint32_t op) {
    int n = ShN(op), rm = ShM(op);
    std::uint32_t v = Load(m, kBytes, m.cpu.r[rm], rm);
    if (n != rm) m.cpu.r[rm] += kBytes;
    m.cpu.r[n] = v;
    ShNext(m);
}

// MOV.B and MOV.W R0,@(disp,Rn): the base register sits in bits 4-7.
template <int kBytes>
void StoreR0Disp(ShMachine& m, std::uint32_t op) {
    int n = ShM(op);
    Store(m, kBytes, m.cpu.r[n] + (op & 15) * kBytes, n, m.cpu.r[0]);
    ShNext(m);
}

template <int kBytes>
void LoadR0Disp(ShMachine& m, std::uint32_t op) {
    int rm = ShM(op);
    m.cpu.r[0] = Load(m, kBytes, m.cpu.r[rm] + (op & 15) * kBytes, rm);
    ShNext(m);
}

// For @(R0,Rn) forms a stack access is one whose named register is R15.
template <int kBytes>
void StoreIndexed(ShMachine& m, std::uint32_t op) {
    int n = ShN(op);
    Store(m, kBytes, m.cpu.r[0] + m.cpu.r[n], n, m.cpu.r[ShM(op)], kIndexed);
    ShNext(m);
}

template <int kBytes>
void LoadIndexed(ShMachine& m, std::uint32_t op) {
    int rm = ShM(op);
    m.cpu.r[ShN(op)] = Load(m, kBytes, m.cpu.r[0] + m.cpu.r[rm], rm, kIndexed);
    ShNext(m);
}

template <int kBytes>
void StoreGbr(ShMachine& m, std::uint32_t op) {
    ShWriteRaw(m, m.cpu.gbr + (op & 0xFF) * kBytes, kBytes, m.cpu.r[0]);
    ShNext(m);
}

template <int kBytes>
void LoadGbr(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = ShReadRaw(m, m.cpu.gbr + (op & 0xFF) * kBytes, kBytes);
    m.cpu.r[0] = kBytes == 1 ? ShSignExtend8(v) : kBytes == 2 ? ShSignExtend16(v) : v;
    ShNext(m);
}

// The literal of a PC-relative long load or MOVA.
std::uint32_t LongLiteralAddress(const ShCpu& c, std::uint32_t op) {
    return (c.pc & ~3u) + 4 + (op & 0xFF) * 4;
}

}  // namespace

void ShMovImm(ShMachine& m, std::uint32_t op) {
    m.cpu.r[ShN(op)] = ShSignExtend8(op);
    ShNext(m);
}

void ShMovWPc(ShMachine& m, std::uint32_t op) {
    m.cpu.r[ShN(op)] = ShSignExtend16(ShLoadLiteral16(m, m.cpu.pc + 4 + (op & 0xFF) * 2));
    ShNext(m);
}

void ShMovLPc(ShMachine& m, std::uint32_t op) {
    m.cpu.r[ShN(op)] = ShLoadLiteral(m, LongLiteralAddress(m.cpu, op));
    ShNext(m);
}

void ShMova(ShMachine& m, std::uint32_t op) {
    m.cpu.r[0] = LongLiteralAddress(m.cpu, op);
    ShNext(m);
}

void ShMovReg(ShMachine& m, std::uint32_t op) {
    m.cpu.r[ShN(op)] = m.cpu.r[ShM(op)];
    ShNext(m);
}

void ShMovt(ShMachine& m, std::uint32_t op) {
    m.cpu.r[ShN(op)] = m.cpu.T() ? 1 : 0;
    ShNext(m);
}

void ShMovBStore(ShMachine& m, std::uint32_t op) {
    StoreAtRn<1>(m, op);
}
void ShMovWStore(ShMachine& m, std::uint32_t op) {
    StoreAtRn<2>(m, op);
}
void ShMovLStore(ShMachine& m, std::uint32_t op) {
    StoreAtRn<4>(m, op);
}
void ShMovBLoad(ShMachine& m, std::uint32_t op) {
    LoadAtRm<1>(m, op);
}
void ShMovWLoad(ShMachine& m, std::uint32_t op) {
    LoadAtRm<2>(m, op);
}
void ShMovLLoad(ShMachine& m, std::uint32_t op) {
    LoadAtRm<4>(m, op);
}
void ShMovBPush(ShMachine& m, std::uint32_t op) {
    Push<1>(m, op);
}
void ShMovWPush(ShMachine& m, std::uint32_t op) {
    Push<2>(m, op);
}
void ShMovLPush(ShMachine& m, std::uint32_t op) {
    Push<4>(m, op);
}
void ShMovBPop(ShMachine& m, std::uint32_t op) {
    Pop<1>(m, op);
}
void ShMovWPop(ShMachine& m, std::uint32_t op) {
    Pop<2>(m, op);
}
void ShMovLPop(ShMachine& m, std::uint32_t op) {
    Pop<4>(m, op);
}
void ShMovBStoreDisp(ShMachine& m, std::uint32_t op) {
    StoreR0Disp<1>(m, op);
}
void ShMovWStoreDisp(ShMachine& m, std::uint32_t op) {
    StoreR0Disp<2>(m, op);
}
void ShMovBLoadDisp(ShMachine& m, std::uint32_t op) {
    LoadR0Disp<1>(m, op);
}
void ShMovWLoadDisp(ShMachine& m, std::uint32_t op) {
    LoadR0Disp<2>(m, op);
}

void ShMovLStoreDisp(ShMachine& m, std::uint32_t op) {
    int n = ShN(op);
    ShWrite32(m, m.cpu.r[n] + (op & 15) * 4, n, m.cpu.r[ShM(op)]);
    ShNext(m);
}

void ShMovLLoadDisp(ShMachine& m, std::uint32_t op) {
    int rm = ShM(op);
    m.cpu.r[ShN(op)] = ShRead32(m, m.cpu.r[rm] + (op & 15) * 4, rm);
    ShNext(m);
}

void ShMovBStoreIndexed(ShMachine& m, std::uint32_t op) {
    StoreIndexed<1>(m, op);
}
void ShMovWStoreIndexed(ShMachine& m, std::uint32_t op) {
    StoreIndexed<2>(m, op);
}
void ShMovLStoreIndexed(ShMachine& m, std::uint32_t op) {
    StoreIndexed<4>(m, op);
}
void ShMovBLoadIndexed(ShMachine& m, std::uint32_t op) {
    LoadIndexed<1>(m, op);
}
void ShMovWLoadIndexed(ShMachine& m, std::uint32_t op) {
    LoadIndexed<2>(m, op);
}
void ShMovLLoadIndexed(ShMachine& m, std::uint32_t op) {
    LoadIndexed<4>(m, op);
}
void ShMovBStoreGbr(ShMachine& m, std::uint32_t op) {
    StoreGbr<1>(m, op);
}
void ShMovWStoreGbr(ShMachine& m, std::uint32_t op) {
    StoreGbr<2>(m, op);
}
void ShMovLStoreGbr(ShMachine& m, std::uint32_t op) {
    StoreGbr<4>(m, op);
}
void ShMovBLoadGbr(ShMachine& m, std::uint32_t op) {
    LoadGbr<1>(m, op);
}
void ShMovWLoadGbr(ShMachine& m, std::uint32_t op) {
    LoadGbr<2>(m, op);
}
void ShMovLLoadGbr(ShMachine& m, std::uint32_t op) {
    LoadGbr<4>(m, op);
}

void ShSwapB(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = m.cpu.r[ShM(op)];
    m.cpu.r[ShN(op)] = (v & 0xFFFF0000) | ((v & 0xFF) << 8) | ((v >> 8) & 0xFF);
    ShNext(m);
}

void ShSwapW(ShMachine& m, std::uint32_t op) {
    std::uint32_t v = m.cpu.r[ShM(op)];
    m.cpu.r[ShN(op)] = (v >> 16) | (v << 16);
    ShNext(m);
}

void ShXtrct(ShMachine& m, std::uint32_t op) {
    std::uint32_t& rn = m.cpu.r[ShN(op)];
    rn = (m.cpu.r[ShM(op)] << 16) | (rn >> 16);
    ShNext(m);
}

}  // namespace tl
