// Reading and writing Base-N numbers in the four bases, and the rules of the
// 32-bit word.
//
// A number read in base 2, 8 or 16 (or converted by baseConvert) is a bit
// pattern: above 2^32 - 1 it is refused with 28, and from 2^31 up it stands
// for that value minus 2^32. A decimal number is taken as written. A result
// must lie in -2^31 .. 2^31 - 1.
#pragma once

#include <cstdint>
#include <string_view>

#include "algebra/basen/basen_types.h"

namespace tl {

// Room for the longest result text: 32 binary digits, a letter and the NUL.
inline constexpr int kBcdBaseNOutputBytes = 34;

// The value a bit pattern stands for; 28 when it has more than 32 bits.
int BcdBaseNCheckWord(std::uint64_t pattern, std::int32_t& value);
// True when v lies outside -2^31 .. 2^31 - 1 (an overflowed value does).
bool BcdBaseNOutsideWord(const BigInt* v);

// The value of a digit text with an optional final letter of its base ("d",
// "b", "o", "h", either case); null with `code` set when a character is not a
// digit of the base (2), there is no digit (2) or the word check fails (28).
BcdBaseNBig BcdBaseNDecimalToBig(std::string_view digits, int& code);
BcdBaseNBig BcdBaseNBinToBig(std::string_view digits, int& code);
BcdBaseNBig BcdBaseNOctToBig(std::string_view digits, int& code);
BcdBaseNBig BcdBaseNHexToBig(std::string_view digits, int& code);
// The reader of a base (2, 8, 10 or 16; any other base gives 2).
BcdBaseNBig BcdBaseNReadInBase(std::string_view digits, int base, int& code);

// The digits read in base `from`, with the word check; either base outside
// 2 to 16, a missing digit or a digit not below `from` gives 2.
BcdBaseNBig BcdBaseNConvertDigits(std::string_view digits, int from, int to, int& code);

// The digits of v without a letter into `out` (kBcdBaseNOutputBytes): base 10
// as a signed decimal, the other bases 2 to 16 as the 32-bit pattern, capital
// letters. 28 outside the word; 2 without a buffer or for another base.
int BcdBaseNToDigits(const BigInt* v, char* out, int base);
// The same in base 2, 8, 10 or 16 followed by the base's letter.
int BcdBaseNFormat(const BigInt* v, char* out, int base);

}  // namespace tl
