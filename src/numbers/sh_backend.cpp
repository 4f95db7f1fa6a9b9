// TEMPORARY: back-end 1 until the handheld's own routines land.
//
// This table forwards every slot to the double-precision fallback bodies, so
// selecting back-end 1 and the exact operations work today, with the
// fallback's 13-digit results. The interpreter-driven table replaces this
// whole file.
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_types.h"

namespace tl {

// clang-format off
const BcdOps ShBackendTable = {
    BcdFallbackUnpack, BcdFallbackPack, BcdFallbackTidy, BcdFallbackErrorCode,
    BcdFallbackWorkErrorCode, BcdFallbackClassify, BcdFallbackWorkClassify,
    BcdFallbackAdd, BcdFallbackSub, BcdFallbackMul, BcdFallbackDiv, BcdFallbackSqrt,
    BcdFallbackAbsWord, BcdFallbackSignInt, BcdFallbackIntPart, BcdFallbackFracPart,
    BcdFallbackCompare, BcdFallbackSignFlags, BcdFallbackWorkSignFlags,
    BcdFallbackEqualTest, BcdFallbackZeroTest, BcdFallbackZeroTest2,
    BcdFallbackNegateWord, BcdFallbackFloor, BcdFallbackRoundInt,
    BcdFallbackRoundDigits, BcdFallbackRoundUpDigits, BcdFallbackFinish,
    BcdFallbackExponentOfWord, BcdFallbackExponentAsNumber, BcdFallbackScaleReal,
    BcdFallbackScaleWork, BcdFallbackFromShort, BcdFallbackToShort,
    BcdFallbackFromInt, BcdFallbackToInt, BcdFallbackFallingProduct,
    BcdFallbackBinomial, BcdFallbackLog10, BcdFallbackLn, BcdFallbackLog10OnePlus,
    BcdFallbackLnOnePlus, BcdFallbackPow10, BcdFallbackPow10MinusOne,
    BcdFallbackExp, BcdFallbackPow, BcdFallbackRoot, BcdFallbackSin,
    BcdFallbackCos, BcdFallbackTan, BcdFallbackAsin, BcdFallbackAcos,
    BcdFallbackAtan, BcdFallbackSinh, BcdFallbackCosh, BcdFallbackTanh,
    BcdFallbackAsinh, BcdFallbackAcosh, BcdFallbackAtanh, BcdFallbackSinhSmall,
    BcdFallbackTanhSmall, BcdFallbackAsinhSmall, BcdFallbackAtanhSmall,
    BcdFallbackBinaryToBcd, BcdFallbackBcdToBinary, BcdFallbackAddExact,
    BcdFallbackSubExact,
};
// clang-format on

}  // namespace tl
