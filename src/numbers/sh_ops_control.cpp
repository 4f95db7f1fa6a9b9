// Branches, calls, flags and the system registers.
#include "numbers/sh_cpu_ops.h"
#include "numbers/sh_memory_map.h"

namespace tl {
namespace {

std::uint32_t Disp12(std::uint32_t op) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>((op & 0xFFF) << 20) >> 20);
}

std::uint32_t BranchTarget(const ShCpu& c, std::uint32_t disp) {
    return c.pc + 4 + disp * 2;
}

// The delay slot runs next and the run loop then takes the target. A branch
// inside a delay slot still runs its own slot, but the outer target wins.
void Delayed(ShMachine& m, std::uint32_t target) {
    ShCpu& c = m.cpu;
    if (c.delaySlots == 0) {
        c.pendingTarget = target;
        c.delaySlots = 2;
    } else {
        ++c.delaySlots;
    }
    c.pc += 2;
}

// PR holds the call instruction itself; RTS returns to PR + 4.
void Call(ShMachine& m, std::uint32_t target) {
    m.cpu.pr = m.cpu.pc;
    ++m.cpu.depth;
    Delayed(m, target);
}

void Conditional(ShMachine& m, std::uint32_t op, bool taken) {
    ShCpu& c = m.cpu;
    c.pc = taken ? BranchTarget(c, ShSignExtend8(op)) : c.pc + 2;
}

void ConditionalDelayed(ShMachine& m, std::uint32_t op, bool taken) {
    if (taken)
        Delayed(m, BranchTarget(m.cpu, ShSignExtend8(op)));
    else
        ShNext(m);
}

void LoadControl(ShMachine& m, std::uint32_t op, std::uint32_t& reg, std::uint32_t mask = ~0u) {
    reg = m.cpu.r[ShN(op)] & mask;
    ShNext(m);
}

void PopControl(ShMachine& m, std::uint32_t op, std::uint32_t& reg, std::uint32_t mask = ~0u) {
    int n = ShN(op);
    std::uint32_t v = ShRead32(m, m.cpu.r[n], n);
    m.cpu.r[n] += 4;
    reg = v & mask;
    ShNext(m);
}

void StoreControl(ShMachine& m, std::uint32_t op, std::uint32_t value) {
    m.cpu.r[ShN(op)] = value;
    ShNext(m);
}

void PushControl(ShMachine& m, std::uint32_t op, std::uint32_t value) {
    int n = ShN(op);
    m.cpu.r[n] -= 4;
    ShWrite32(m, m.cpu.r[n], n, value);
    ShNext(m);
}

std::uint32_t& Bank(ShMachine& m, std::uint32_t op) {
    return m.cpu.bank[(op >> 4) & 7];
}

}  // namespace

void ShNop(ShMachine& m, std::uint32_t) {
    ShNext(m);
}

void ShBt(ShMachine& m, std::uint32_t op) {
    Conditional(m, op, m.cpu.T());
}
void ShBf(ShMachine& m, std::uint32_t op) {
    Conditional(m, op, !m.cpu.T());
}
void ShBtS(ShMachine& m, std::uint32_t op) {
    ConditionalDelayed(m, op, m.cpu.T());
}
void ShBfS(ShMachine& m, std::uint32_t op) {
    ConditionalDelayed(m, op, !m.cpu.T());
}

void ShBra(ShMachine& m, std::uint32_t op) {
    Delayed(m, BranchTarget(m.cpu, Disp12(op)));
}
void ShBraf(ShMachine& m, std::uint32_t op) {
    Delayed(m, m.cpu.pc + 4 + m.cpu.r[ShN(op)]);
}
void ShJmp(ShMachine& m, std::uint32_t op) {
    Delayed(m, m.cpu.r[ShN(op)]);
}
void ShBsr(ShMachine& m, std::uint32_t op) {
    Call(m, BranchTarget(m.cpu, Disp12(op)));
}
void ShBsrf(ShMachine& m, std::uint32_t op) {
    Call(m, m.cpu.pc + 4 + m.cpu.r[ShN(op)]);
}
void ShJsr(ShMachine& m, std::uint32_t op) {
    Call(m, m.cpu.r[ShN(op)]);
}

// An RTS at depth 0 ends the run once its delay slot has run.
void ShRts(ShMachine& m, std::uint32_t) {
    ShCpu& c = m.cpu;
    if (c.depth == 0)
        c.stop = 1;
    else
        --c.depth;
    Delayed(m, c.pr + 4);
}

void ShClrt(ShMachine& m, std::uint32_t) {
    m.cpu.SetT(false);
    ShNext(m);
}
void ShSett(ShMachine& m, std::uint32_t) {
    m.cpu.SetT(true);
    ShNext(m);
}
void ShClrs(ShMachine& m, std::uint32_t) {
    m.cpu.sr &= ~kShSrS;
    ShNext(m);
}
void ShSets(ShMachine& m, std::uint32_t) {
    m.cpu.sr |= kShSrS;
    ShNext(m);
}
void ShClrmac(ShMachine& m, std::uint32_t) {
    m.cpu.mach = m.cpu.macl = 0;
    ShNext(m);
}

void ShLdcSr(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, m.cpu.sr, kShSrLoadMask);
}
void ShLdcGbr(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, m.cpu.gbr);
}
void ShLdcVbr(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, m.cpu.vbr);
}
void ShLdcSsr(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, m.cpu.ssr, kShSsrLoadMask);
}
void ShLdcSpc(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, m.cpu.spc);
}
void ShLdcBank(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, Bank(m, op));
}

void ShLdcLSr(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, m.cpu.sr, kShSrLoadMask);
}
void ShLdcLGbr(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, m.cpu.gbr);
}
void ShLdcLVbr(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, m.cpu.vbr);
}
void ShLdcLSsr(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, m.cpu.ssr, kShSsrLoadMask);
}
void ShLdcLSpc(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, m.cpu.spc);
}
void ShLdcLBank(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, Bank(m, op));
}

void ShStcSr(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, m.cpu.sr);
}
void ShStcGbr(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, m.cpu.gbr);
}
void ShStcVbr(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, m.cpu.vbr);
}
void ShStcSsr(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, m.cpu.ssr);
}
void ShStcSpc(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, m.cpu.spc);
}
void ShStcBank(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, Bank(m, op));
}

void ShStcLSr(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, m.cpu.sr);
}
void ShStcLGbr(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, m.cpu.gbr);
}
void ShStcLVbr(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, m.cpu.vbr);
}
void ShStcLSsr(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, m.cpu.ssr);
}
void ShStcLSpc(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, m.cpu.spc);
}
void ShStcLBank(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, Bank(m, op));
}

void ShLdsMach(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, m.cpu.mach);
}
void ShLdsMacl(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, m.cpu.macl);
}
void ShLdsPr(ShMachine& m, std::uint32_t op) {
    LoadControl(m, op, m.cpu.pr);
}
void ShLdsLMach(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, m.cpu.mach);
}
void ShLdsLMacl(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, m.cpu.macl);
}
void ShLdsLPr(ShMachine& m, std::uint32_t op) {
    PopControl(m, op, m.cpu.pr);
}

void ShStsMach(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, m.cpu.mach);
}
void ShStsMacl(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, m.cpu.macl);
}
void ShStsPr(ShMachine& m, std::uint32_t op) {
    StoreControl(m, op, m.cpu.pr);
}
void ShStsLMach(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, m.cpu.mach);
}
void ShStsLMacl(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, m.cpu.macl);
}
void ShStsLPr(ShMachine& m, std::uint32_t op) {
    PushControl(m, op, m.cpu.pr);
}

}  // namespace tl
