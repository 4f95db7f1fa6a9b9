// Back-end 1: the handheld's own arithmetic routines, one entry per slot.
//
// The routines are implemented natively on the 23-digit working form
// (sh_work.h). Logarithms, exponentials, powers, trigonometric and hyperbolic
// functions (slots 38 to 62) are still computed by the double-precision
// fallback through the small forwarders below; they are the next to be
// replaced. The forwarders read BcdFallbackOps when called, because the order
// in which tables of different files are initialised is unspecified.
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_types.h"
#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_query.h"
#include "numbers/sh_round.h"

namespace tl {

namespace {

void Log10(BcdWork* w) { BcdFallbackOps.log10(w); }
void Ln(BcdWork* w) { BcdFallbackOps.ln(w); }
void Log10OnePlus(BcdWork* w) { BcdFallbackOps.log10OnePlus(w); }
void LnOnePlus(BcdWork* w) { BcdFallbackOps.lnOnePlus(w); }
void Pow10(BcdWork* w) { BcdFallbackOps.pow10(w); }
void Pow10MinusOne(BcdWork* w) { BcdFallbackOps.pow10MinusOne(w); }
void Exp(BcdWork* w) { BcdFallbackOps.exp(w); }
void Pow(BcdWork* a, const BcdWork* b) { BcdFallbackOps.pow(a, b); }
void Root(BcdWork* a, const BcdWork* b) { BcdFallbackOps.root(a, b); }
void Sin(BcdWork* w, int unit) { BcdFallbackOps.sin(w, unit); }
void Cos(BcdWork* w, int unit) { BcdFallbackOps.cos(w, unit); }
void Tan(BcdWork* w, int unit) { BcdFallbackOps.tan(w, unit); }
void Asin(BcdWork* w) { BcdFallbackOps.asin(w); }
void Acos(BcdWork* w) { BcdFallbackOps.acos(w); }
void Atan(BcdWork* w) { BcdFallbackOps.atan(w); }
void Sinh(BcdWork* w) { BcdFallbackOps.sinh(w); }
void Cosh(BcdWork* w) { BcdFallbackOps.cosh(w); }
void Tanh(BcdWork* w) { BcdFallbackOps.tanh(w); }
void Asinh(BcdWork* w) { BcdFallbackOps.asinh(w); }
void Acosh(BcdWork* w) { BcdFallbackOps.acosh(w); }
void Atanh(BcdWork* w) { BcdFallbackOps.atanh(w); }
void SinhSmall(BcdWork* w) { BcdFallbackOps.sinhSmall(w); }
void TanhSmall(BcdWork* w) { BcdFallbackOps.tanhSmall(w); }
void AsinhSmall(BcdWork* w) { BcdFallbackOps.asinhSmall(w); }
void AtanhSmall(BcdWork* w) { BcdFallbackOps.atanhSmall(w); }

}  // namespace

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
    Log10,               // 38
    Ln,                  // 39
    Log10OnePlus,        // 40
    LnOnePlus,           // 41
    Pow10,               // 42
    Pow10MinusOne,       // 43
    Exp,                 // 44
    Pow,                 // 45
    Root,                // 46
    Sin,                 // 47
    Cos,                 // 48
    Tan,                 // 49
    Asin,                // 50
    Acos,                // 51
    Atan,                // 52
    Sinh,                // 53
    Cosh,                // 54
    Tanh,                // 55
    Asinh,               // 56
    Acosh,               // 57
    Atanh,               // 58
    SinhSmall,           // 59
    TanhSmall,           // 60
    AsinhSmall,          // 61
    AtanhSmall,          // 62
    ShBinaryToBcd,       // 63
    ShBcdToBinary,       // 64
    ShAddExact,          // 65
    ShSubExact,          // 66
};

}  // namespace tl
