// Decimal constants written as text at compile time, and the short-hands the
// distribution code uses on BcdValue (every operation goes through the
// number engine of the current back-end).
#pragma once

#include <cstdint>

#include "numbers/bcd_real.h"
#include "numbers/bcd_types.h"
#include "numbers/bcd_value.h"

namespace tl {

namespace detail {

constexpr std::uint16_t StatLitExpWord(bool negative, int e) {
    int v = (negative ? 6000 : 1000) + e;
    return static_cast<std::uint16_t>((v / 1000) << 12 | (v / 100 % 10) << 8 | (v / 10 % 10) << 4 |
                                      (v % 10));
}

}  // namespace detail

// "-1.41421356237310", "5E-16", "0.000742345286729904", "2.5e+03": at most
// 15 significant digits are kept. Meant for constants and test tables: the
// text is trusted.
constexpr BcdReal StatLit(const char* text) {
    BcdReal r{};
    bool negative = false;
    int i = 0;
    if (text[i] == '-') {
        negative = true;
        ++i;
    }
    int digits[kBcdDigits] = {};
    int count = 0;
    int pointShift = 0;  // exponent of the first significant digit
    bool seenPoint = false;
    bool seenDigit = false;
    int beforePoint = 0;
    for (; text[i] && text[i] != 'E' && text[i] != 'e'; ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        const int d = c - '0';
        if (!seenDigit && d == 0) {
            if (seenPoint) --pointShift;
            continue;
        }
        if (!seenDigit) seenDigit = true;
        if (!seenPoint) ++beforePoint;
        if (count < kBcdDigits) digits[count++] = d;
    }
    int e = 0;
    if (text[i] == 'E' || text[i] == 'e') {
        ++i;
        bool eneg = text[i] == '-';
        if (eneg || text[i] == '+') ++i;
        for (; text[i]; ++i) e = e * 10 + (text[i] - '0');
        if (eneg) e = -e;
    }
    if (!seenDigit) return r;
    const int exponent = (beforePoint > 0 ? beforePoint - 1 : pointShift - 1) + e;
    for (int k = 0; k < count; ++k) {
        const auto d = static_cast<std::uint8_t>(digits[k]);
        if (k == 0)
            r.b[0] = static_cast<std::uint8_t>(r.b[0] | d);
        else if (k % 2)
            r.b[(k + 1) / 2] = static_cast<std::uint8_t>(r.b[(k + 1) / 2] | d << 4);
        else
            r.b[k / 2] = static_cast<std::uint8_t>(r.b[k / 2] | d);
    }
    r.exp = detail::StatLitExpWord(negative, exponent);
    return r;
}

using StatNum = BcdValue;

inline StatNum StatV(const BcdReal& r) {
    return StatNum(r);
}
inline StatNum StatInt(std::int32_t n) {
    return StatNum::BcdValFromInt(n);
}

// Writes v to out and returns the code it carries (0 for a number).
inline int StatStore(const StatNum& v, BcdReal& out) {
    out = v.Real();
    return BcdGetErrorCode(out);
}

inline BcdReal StatInfinity(bool negative) {
    BcdReal r{};
    if (negative)
        BcdMakeNegInf(r);
    else
        BcdMakePosInf(r);
    return r;
}

inline bool StatIsInfinity(const BcdReal& x) {
    const int kind = BcdClassify(x);
    return kind == kBcdClassPosInf || kind == kBcdClassNegInf;
}

}  // namespace tl
