// Base-N integers: the integer mode of the Main application, one line of
// binary, octal, decimal or hexadecimal integers evaluated on 32-bit
// two's-complement words. The values are the algebra kernel's exact integers;
// this header holds what every step shares: the result codes, the bases and
// the owning handle of a kernel integer.
#pragma once

#include <memory>

#include "algebra/kernel/big_int.h"

namespace tl {

// Result codes.
inline constexpr int kBcdBaseNOk = 0;
inline constexpr int kBcdBaseNSyntax = 2;       // a character, digit, operator or form not allowed
inline constexpr int kBcdBaseNNoMemory = 4;     // a stack or a text full, an allocation failed
inline constexpr int kBcdBaseNUndefined = 14;   // division by zero, 0^0: shown as "Undefined"
inline constexpr int kBcdBaseNOutsideWord = 28; // outside the 32-bit word, too many digits

// The letters that mark a number's base: 2 "b", 8 "o", 10 "d", 16 "h"; 0 for
// any other base.
char BcdBaseNLetter(int base);

// A kernel integer owned here: freed on every way out, also when an error
// level unwinds.
struct BcdBaseNBigFree {
    void operator()(BigInt* b) const;
};
using BcdBaseNBig = std::unique_ptr<BigInt, BcdBaseNBigFree>;

}  // namespace tl
