// Decoding and the instruction handlers of the arithmetic machine.
//
// Each handler runs one instruction word: it does the work, then moves PC on
// (by 2, to a branch target, or through a delay slot).
#pragma once

#include <cstdint>

#include "numbers/sh_cpu.h"

namespace tl {

using ShOp = void(ShMachine& m, std::uint32_t op);
using ShHandler = ShOp*;

// The top nibble picks a group; groups 0 and 4 and the table groups pick a
// sub-table entry from other bits. Codes no table assigns are no-ops.
ShHandler ShDecode(std::uint32_t op);
ShHandler ShDecodeGroup0(std::uint32_t op);
ShHandler ShDecodeGroup4(std::uint32_t op);

// Runs one instruction of group 0 or 4 through that group's sub-tables.
inline void ShDispatchGroup0(ShMachine& m, std::uint32_t op) {
    ShDecodeGroup0(op)(m, op);
}
inline void ShDispatchGroup4(ShMachine& m, std::uint32_t op) {
    ShDecodeGroup4(op)(m, op);
}

// Runs one instruction: one table lookup, one indirect call.
inline void ShDispatch(ShMachine& m, std::uint32_t op) {
    switch (op >> 12) {
        case 0x0:
            ShDispatchGroup0(m, op);
            return;
        case 0x4:
            ShDispatchGroup4(m, op);
            return;
        default:
            ShDecode(op)(m, op);
    }
}

// Register fields.
inline int ShN(std::uint32_t op) {
    return static_cast<int>((op >> 8) & 15);
}
inline int ShM(std::uint32_t op) {
    return static_cast<int>((op >> 4) & 15);
}
inline std::uint32_t& ShRn(ShMachine& m, std::uint32_t op) {
    return m.cpu.r[ShN(op)];
}
inline std::uint32_t ShRm(const ShMachine& m, std::uint32_t op) {
    return m.cpu.r[ShM(op)];
}
inline std::uint32_t ShSignExtend8(std::uint32_t v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(v)));
}
inline std::uint32_t ShSignExtend16(std::uint32_t v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(v)));
}
inline void ShNext(ShMachine& m) {
    m.cpu.pc += 2;
}

// No-ops: NOP, SLEEP, RTE, LDTLB, PREF, TRAPA and every unassigned code.
ShOp ShNop;

// Data transfer.
ShOp ShMovImm, ShMovWPc, ShMovLPc, ShMova, ShMovReg, ShMovt;
ShOp ShMovBStore, ShMovWStore, ShMovLStore, ShMovBLoad, ShMovWLoad, ShMovLLoad;
ShOp ShMovBPush, ShMovWPush, ShMovLPush, ShMovBPop, ShMovWPop, ShMovLPop;
ShOp ShMovBStoreDisp, ShMovWStoreDisp, ShMovLStoreDisp;
ShOp ShMovBLoadDisp, ShMovWLoadDisp, ShMovLLoadDisp;
ShOp ShMovBStoreIndexed, ShMovWStoreIndexed, ShMovLStoreIndexed;
ShOp ShMovBLoadIndexed, ShMovWLoadIndexed, ShMovLLoadIndexed;
ShOp ShMovBStoreGbr, ShMovWStoreGbr, ShMovLStoreGbr;
ShOp ShMovBLoadGbr, ShMovWLoadGbr, ShMovLLoadGbr;
ShOp ShSwapB, ShSwapW, ShXtrct;

// Arithmetic.
ShOp ShAdd, ShAddImm, ShAddc, ShAddv, ShSub, ShSubc, ShSubv, ShNeg, ShNegc;
ShOp ShCmpEqImm, ShCmpEq, ShCmpHs, ShCmpGe, ShCmpHi, ShCmpGt, ShCmpPz, ShCmpPl, ShCmpStr;
ShOp ShDiv0s, ShDiv0u, ShDiv1, ShDt;
ShOp ShExtsB, ShExtsW, ShExtuB, ShExtuW;
ShOp ShMulL, ShMulsW, ShMuluW, ShDmulsL, ShDmuluL, ShMacL, ShMacW;

// Logic.
ShOp ShAnd, ShAndImm, ShAndB, ShOr, ShOrImm, ShOrB, ShXor, ShXorImm, ShXorB;
ShOp ShNot, ShTst, ShTstImm, ShTstB, ShTasB;

// Shifts and rotations.
ShOp ShRotl, ShRotr, ShRotcl, ShRotcr;
ShOp ShShal, ShShar, ShShll, ShShlr, ShShad, ShShld;
ShOp ShShll2, ShShll8, ShShll16, ShShlr2, ShShlr8, ShShlr16;

// Branches.
ShOp ShBt, ShBf, ShBtS, ShBfS, ShBra, ShBraf, ShBsr, ShBsrf, ShJmp, ShJsr, ShRts;

// Flags and system registers.
ShOp ShClrt, ShSett, ShClrs, ShSets, ShClrmac;
ShOp ShLdcSr, ShLdcGbr, ShLdcVbr, ShLdcSsr, ShLdcSpc, ShLdcBank;
ShOp ShLdcLSr, ShLdcLGbr, ShLdcLVbr, ShLdcLSsr, ShLdcLSpc, ShLdcLBank;
ShOp ShStcSr, ShStcGbr, ShStcVbr, ShStcSsr, ShStcSpc, ShStcBank;
ShOp ShStcLSr, ShStcLGbr, ShStcLVbr, ShStcLSsr, ShStcLSpc, ShStcLBank;
ShOp ShLdsMach, ShLdsMacl, ShLdsPr, ShLdsLMach, ShLdsLMacl, ShLdsLPr;
ShOp ShStsMach, ShStsMacl, ShStsPr, ShStsLMach, ShStsLMacl, ShStsLPr;

}  // namespace tl
