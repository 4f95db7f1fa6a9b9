// The second phase of a Base-N line: the parenthesised text is read strictly
// from left to right with an accumulated value, a pending operator and an
// operand; groups are evaluated recursively, "ans" stands for the Answer text
// (read through the kernel's outside services) and "baseConvert(" texts are
// conversions.
#pragma once

#include <string_view>

#include "algebra/basen/basen_types.h"

namespace tl {

enum BcdBaseNOperator : int {
    kBcdBaseNNone = 0,  // also "the end" for BcdBaseNNextOperator
    kBcdBaseNAdd = 1,
    kBcdBaseNSub = 2,
    kBcdBaseNMul = 3,
    kBcdBaseNDiv = 4,
    kBcdBaseNPow = 5,
    kBcdBaseNAnd = 6,
    kBcdBaseNOr = 7,
    kBcdBaseNXor = 8,
    kBcdBaseNNot = 9,
};

// The operator that follows position `at` of the text, spaces skipped: the end
// gives 0, + - * / ^ and or xor 1 to 8 (the handheld's multiplication and
// division signs count as * and /); anything else -1.
int BcdBaseNNextOperator(std::string_view text, std::size_t at);

// The accumulated value combined with the operand by the operator, both taken
// over. Operators from * on need an operand text; + and - (and none) take an
// empty one as 0. Division truncates; a zero divisor and 0^0 give 14; a
// negative exponent gives 0; not gives -x - 1. Null with `code` set on failure.
BcdBaseNBig BcdBaseNApply(BcdBaseNBig acc, BcdBaseNBig operand, int op, int& code,
                          std::string_view operandText);

// and, or, xor (6, 7, 8) of the two values' 32-bit patterns, read back with the
// word check; a value outside the word gives 2.
BcdBaseNBig BcdBaseNBitwise(const BigInt* a, const BigInt* b, int op, int& code);

// The text after "baseConvert(": x,from,to) with x's digits in base `from`
// (plain decimal digits), converted; `outBase` becomes `to`. A missing comma,
// anything after the ")" and a malformed base give 2.
BcdBaseNBig BcdBaseNParseBaseConvert(std::string_view rest, int& code, int& outBase);

// The value of a parenthesised text in `base` (2, 8, 10 or 16); `outBase` is
// set only by a conversion. A text of kBcdBaseNWorkArea characters or more
// gives 2. Null with `code` set on failure.
BcdBaseNBig BcdBaseNEvalText(std::string_view text, int base, int& code, int& outBase);

}  // namespace tl
