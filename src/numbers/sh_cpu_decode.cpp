// The decode tables of the arithmetic machine.
#include "numbers/sh_cpu_ops.h"

namespace tl {
namespace {

constexpr ShHandler X = ShNop;  // a code the table does not assign

// clang-format off
// Group 0, by bits 0-3; the 16-entry tables are indexed by bits 4-7.
constexpr ShHandler kGroup0Stc[16] = {ShStcSr,   ShStcGbr,  ShStcVbr,  ShStcSsr,
                                      ShStcSpc,  X,         X,         X,
                                      ShStcBank, ShStcBank, ShStcBank, ShStcBank,
                                      ShStcBank, ShStcBank, ShStcBank, ShStcBank};
constexpr ShHandler kGroup0Far[16] = {ShBsrf, X, ShBraf, X, X, X, X, X, ShNop /* PREF */,
                                      X,      X, X,      X, X, X, X};
constexpr ShHandler kGroup0Flags[16] = {ShClrt, ShSett, ShClrmac, ShNop /* LDTLB */,
                                        ShClrs, ShSets, X,        X,
                                        X,      X,      X,        X,
                                        X,      X,      X,        X};
constexpr ShHandler kGroup0Misc[16] = {ShNop, ShDiv0u, ShMovt, X, X, X, X, X,
                                       X,     X,       X,      X, X, X, X, X};
constexpr ShHandler kGroup0Sts[16] = {ShStsMach, ShStsMacl, ShStsPr, X, X, X, X, X,
                                      X,         X,         X,       X, X, X, X, X};
constexpr ShHandler kGroup0Return[16] = {ShRts, ShNop /* SLEEP */, ShNop /* RTE */, X, X, X,
                                         X,     X,                 X,               X, X, X,
                                         X,     X,                 X,               X};
constexpr ShHandler kGroup0Store[4] = {ShMovBStoreIndexed, ShMovWStoreIndexed, ShMovLStoreIndexed,
                                       ShMulL};
constexpr ShHandler kGroup0Load[4] = {ShMovBLoadIndexed, ShMovWLoadIndexed, ShMovLLoadIndexed,
                                      ShMacL};

// Group 4, by bits 0-3; indexed by bits 4-7.
constexpr ShHandler kGroup4Tables[16][16] = {
    {ShShll, ShDt, ShShal, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShShlr, ShCmpPz, ShShar, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShStsLMach, ShStsLMacl, ShStsLPr, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShStcLSr, ShStcLGbr, ShStcLVbr, ShStcLSsr, ShStcLSpc, X, X, X, ShStcLBank, ShStcLBank,
     ShStcLBank, ShStcLBank, ShStcLBank, ShStcLBank, ShStcLBank, ShStcLBank},
    {ShRotl, X, ShRotcl, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShRotr, ShCmpPl, ShRotcr, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShLdsLMach, ShLdsLMacl, ShLdsLPr, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShLdcLSr, ShLdcLGbr, ShLdcLVbr, ShLdcLSsr, ShLdcLSpc, X, X, X, ShLdcLBank, ShLdcLBank,
     ShLdcLBank, ShLdcLBank, ShLdcLBank, ShLdcLBank, ShLdcLBank, ShLdcLBank},
    {ShShll2, ShShll8, ShShll16, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShShlr2, ShShlr8, ShShlr16, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShLdsMach, ShLdsMacl, ShLdsPr, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {ShJsr, ShTasB, ShJmp, X, X, X, X, X, X, X, X, X, X, X, X, X},
    {},  // 12: SHAD, one entry
    {},  // 13: SHLD, one entry
    {ShLdcSr, ShLdcGbr, ShLdcVbr, ShLdcSsr, ShLdcSpc, X, X, X, ShLdcBank, ShLdcBank, ShLdcBank,
     ShLdcBank, ShLdcBank, ShLdcBank, ShLdcBank, ShLdcBank},
    {},  // 15: MAC.W, one entry
};

// Groups 2, 3 and 6, by bits 0-3.
constexpr ShHandler kGroup2[16] = {ShMovBStore, ShMovWStore, ShMovLStore, X,
                                   ShMovBPush,  ShMovWPush,  ShMovLPush,  ShDiv0s,
                                   ShTst,       ShAnd,       ShXor,       ShOr,
                                   ShCmpStr,    ShXtrct,     ShMuluW,     ShMulsW};
constexpr ShHandler kGroup3[16] = {ShCmpEq, X,       ShCmpHs, ShCmpGe, ShDiv1, ShDmuluL,
                                   ShCmpHi, ShCmpGt, ShSub,   X,       ShSubc, ShSubv,
                                   ShAdd,   ShDmulsL, ShAddc, ShAddv};
constexpr ShHandler kGroup6[16] = {ShMovBLoad, ShMovWLoad, ShMovLLoad, ShMovReg,
                                   ShMovBPop,  ShMovWPop,  ShMovLPop,  ShNot,
                                   ShSwapB,    ShSwapW,    ShNegc,     ShNeg,
                                   ShExtuB,    ShExtuW,    ShExtsB,    ShExtsW};

// Groups 8 and 12, by bits 8-11.
constexpr ShHandler kGroup8[16] = {ShMovBStoreDisp, ShMovWStoreDisp, X, X, ShMovBLoadDisp,
                                   ShMovWLoadDisp,  X,               X, ShCmpEqImm,
                                   ShBt,            X,               ShBf, X,
                                   ShBtS,           X,               ShBfS};
constexpr ShHandler kGroup12[16] = {ShMovBStoreGbr, ShMovWStoreGbr, ShMovLStoreGbr, ShNop /* TRAPA */,
                                    ShMovBLoadGbr,  ShMovWLoadGbr,  ShMovLLoadGbr,  ShMova,
                                    ShTstImm,       ShAndImm,       ShXorImm,       ShOrImm,
                                    ShTstB,         ShAndB,         ShXorB,         ShOrB};

// Groups of one entry; 0, 2, 3, 4, 6, 8 and 12 go through their tables.
constexpr ShHandler kSingle[16] = {X,      ShMovLStoreDisp, X,     X,      X,        ShMovLLoadDisp,
                                   X,      ShAddImm,        X,     ShMovWPc, ShBra,  ShBsr,
                                   X,      ShMovLPc,        ShMovImm, ShNop /* group 15 */};

// clang-format on

}  // namespace

ShHandler ShDecodeGroup0(std::uint32_t op) {
    std::uint32_t sub = (op >> 4) & 15;
    switch (op & 15) {
        case 0x2:
            return kGroup0Stc[sub];
        case 0x3:
            return kGroup0Far[sub];
        case 0x8:
            return kGroup0Flags[sub];
        case 0x9:
            return kGroup0Misc[sub];
        case 0xA:
            return kGroup0Sts[sub];
        case 0xB:
            return kGroup0Return[sub];
        case 0x4:
        case 0x5:
        case 0x6:
        case 0x7:
            return kGroup0Store[op & 3];
        case 0xC:
        case 0xD:
        case 0xE:
        case 0xF:
            return kGroup0Load[op & 3];
        default:
            return X;
    }
}

ShHandler ShDecodeGroup4(std::uint32_t op) {
    switch (op & 15) {
        case 0xC:
            return ShShad;
        case 0xD:
            return ShShld;
        case 0xF:
            return ShMacW;
        default:
            return kGroup4Tables[op & 15][(op >> 4) & 15];
    }
}

ShHandler ShDecode(std::uint32_t op) {
    switch (op >> 12) {
        case 0x0:
            return ShDecodeGroup0(op);
        case 0x4:
            return ShDecodeGroup4(op);
        case 0x2:
            return kGroup2[op & 15];
        case 0x3:
            return kGroup3[op & 15];
        case 0x6:
            return kGroup6[op & 15];
        case 0x8:
            return kGroup8[(op >> 8) & 15];
        case 0xC:
            return kGroup12[(op >> 8) & 15];
        default:
            return kSingle[op >> 12];
    }
}

}  // namespace tl
