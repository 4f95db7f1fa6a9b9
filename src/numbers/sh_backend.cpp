// Back-end 1: the handheld's own arithmetic routines, one entry per slot.
//
// The routines are implemented natively on the 23-digit working form
// (sh_work.h); the transcendental ones (slots 38 to 62) compute their inner
// steps in wider digits (sh_transcendental.h).
#include "numbers/bcd_types.h"
#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_query.h"
#include "numbers/sh_round.h"
#include "numbers/sh_transcendental.h"

namespace tl {

const BcdOps ShBackendTable = {
    ShUnpack,            // 0
    ShPack,              // 1
    ShTidy,              // 2
    ShErrorCode,         // 3
    ShWorkErrorCode,     // 4
    ShClassify,          // 5
    ShWorkClassify,      // 6
    ShAdd,               // 7
    ShSub,               // 8
    ShMul,               // 9
    ShDiv,               // 10
    ShSqrt,              // 11
    ShAbsWord,           // 12
    ShSignInt,           // 13
    ShIntPart,           // 14
    ShFracPart,          // 15
    ShCompare,           // 16
    ShSignFlags,         // 17
    ShWorkSignFlags,     // 18
    ShEqualTest,         // 19
    ShZeroTest,          // 20
    ShZeroTest2,         // 21
    ShNegateWord,        // 22
    ShFloor,             // 23
    ShRoundInt,          // 24
    ShRoundDigits,       // 25
    ShRoundUpDigits,     // 26
    ShFinish,            // 27
    ShExponentOfWord,    // 28
    ShExponentAsNumber,  // 29
    ShScaleReal,         // 30
    ShScaleWork,         // 31
    ShFromShort,         // 32
    ShToShort,           // 33
    ShFromInt,           // 34
    ShToInt,             // 35
    ShFallingProduct,    // 36
    ShBinomial,          // 37
    ShLog10,             // 38
    ShLn,                // 39
    ShLog10OnePlus,      // 40
    ShLnOnePlus,         // 41
    ShPow10,             // 42
    ShPow10MinusOne,     // 43
    ShExp,               // 44
    ShPower,             // 45
    ShRoot,              // 46
    ShSin,               // 47
    ShCos,               // 48
    ShTan,               // 49
    ShAsin,              // 50
    ShAcos,              // 51
    ShAtan,              // 52
    ShSinh,              // 53
    ShCosh,              // 54
    ShTanh,              // 55
    ShAsinh,             // 56
    ShAcosh,             // 57
    ShAtanh,             // 58
    ShSinhSmall,         // 59
    ShTanhSmall,         // 60
    ShAsinhSmall,        // 61
    ShAtanhSmall,        // 62
    ShBinaryToBcd,       // 63
    ShBcdToBinary,       // 64
    ShAddExact,          // 65
    ShSubExact,          // 66
};

}  // namespace tl
