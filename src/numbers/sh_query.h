// Classification, tests and exponent-word entries of back-end 1. They read
// values only (except the word operations), never compute digits.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

int ShErrorCode(const BcdReal* x);  // the low byte of an error's exponent word, else 0
int ShWorkErrorCode(const BcdWork* w);
int ShClassify(const BcdReal* x);  // BcdClass of the kind nibble
int ShWorkClassify(const BcdWork* w);
int ShCompare(BcdReal* a, const BcdReal* b);  // kBcdEqual, kBcdLess or kBcdGreater
int ShSignFlags(const BcdReal* x);            // from the exponent word alone
int ShWorkSignFlags(const BcdWork* w);
int ShEqualTest(BcdReal* a, const BcdReal* b);  // kBcdYes or kBcdNo
int ShZeroTest(const BcdReal* x);               // kBcdYes or kBcdNo
int ShZeroTest2(const BcdReal* x);              // 1 for a finite zero, else 2
void ShSignInt(BcdReal* x);                     // -1, 0 or 1
void ShAbsWord(std::uint16_t* word);
void ShNegateWord(std::uint16_t* word);
int ShExponentOfWord(const std::uint16_t* word);

}  // namespace tl
