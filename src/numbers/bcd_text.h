// Reading decimal reals from number text and writing them in the display
// formats of the number-format setting: Normal 1, Normal 2, Fix and Sci.
//
// Out texts are caller buffers of at least kBcdTextCapacity bytes. Writing
// never fails: special values have fixed texts and a rounding that cannot be
// done falls back to the unrounded value.
#pragma once

#include <cstdint>
#include <string_view>

#include "numbers/bcd_text_buffer.h"
#include "numbers/bcd_types.h"

namespace tl {

// A finite value split for display.
struct BcdDisplayDigits {
    std::int16_t exponent;  // decimal exponent
    std::int16_t point;     // index of the digit the point follows; negative below 1
    std::uint16_t sign;     // 1 for a negative value
    std::uint8_t digits[kBcdDigits];
};

// Mantissa styles of BcdFormatMantissa.
enum BcdMantissaStyle : int {
    kBcdStyleDigits = 0,     // exactly n digits
    kBcdStyleTrim = 1,       // trailing zeros and a trailing point removed
    kBcdStylePoint = 2,      // n digits, a trailing point after an integer
    kBcdStyleTrimPoint = 3,  // trailing zeros removed, a trailing point after an integer
};

// Modes of BcdToTextStd: Normal 1 shows exponents -2 to 9 plainly, Normal 2
// (and any other mode) -9 to 9.
inline constexpr int kBcdNormal1 = 2;
inline constexpr int kBcdNormal2 = 3;

// Reads a number from token-form text (digits, ".", signs, the exponent token
// and the value tokens). Returns 1 and always writes `out`. A character that is
// not a number character makes `out` error 16 and returns 0, so that outside
// text cannot forge a malformed value.
int BcdFromText(const char* text, BcdReal& out);
int BcdFromText(std::string_view text, BcdReal& out);

// 1 when x is not finite (nothing written), else 0.
int BcdSplitForDisplay(const BcdReal& x, BcdDisplayDigits& out);

// The low-level writers; each writes a whole NUL-terminated text and returns 1.
int BcdFormatMantissa(const BcdDisplayDigits& d, int n, int style, char* out, int plus);
int BcdFormatExponent(const BcdDisplayDigits& d, char* out);
int BcdFormatSpecial(const BcdReal& x, char* out, int plus);

// The display formats; `d` receives the split value. Return 1.
int BcdToTextStd(const BcdReal& x, char* out, int mode, BcdDisplayDigits& d, int plus);
int BcdToTextStyled(const BcdReal& x, char* out, int decimals, BcdDisplayDigits& d, int plus);
int BcdToTextSci(const BcdReal& x, char* out, int digits, BcdDisplayDigits& d, int plus);  // 0 = 10
int BcdToTextNormal(const BcdReal& x, char* out, BcdDisplayDigits& d, int plus);  // 15 digits

// The same with a record of their own and no plus sign.
void BcdToText(const BcdReal& x, char* out, int mode);
void BcdToTextStyledZ(const BcdReal& x, char* out, int decimals);
void BcdToTextSciZ(const BcdReal& x, char* out, int digits);
void BcdToTextNormalZ(const BcdReal& x, char* out);

}  // namespace tl
