// Builds decimal reals and work values straight from sign, digits and exponent,
// without going through number text, and shows them readably in test messages.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "numbers/bcd_types.h"

namespace tl::test {

// The four-digit BCD exponent word of sign x 10^e.
inline std::uint16_t BcdExpWord(bool negative, int e) {
    int v = e + (negative ? 6000 : 1000);
    return static_cast<std::uint16_t>(((v / 1000) << 12) | ((v / 100 % 10) << 8) |
                                      ((v / 10 % 10) << 4) | (v % 10));
}

namespace detail {
inline void PutDigits(std::uint8_t* bytes, int capacity, std::string_view digits) {
    int i = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;  // allow "1.41421" for readability
        if (i >= capacity) break;
        auto d = static_cast<std::uint8_t>(c - '0');
        // digit 1 sits in the low nibble of byte 0, digit k (k >= 2) in byte k/2
        if (i == 0)
            bytes[0] = static_cast<std::uint8_t>((bytes[0] & 0xF0) | d);
        else if (i % 2 == 1)
            bytes[(i + 1) / 2] = static_cast<std::uint8_t>((bytes[(i + 1) / 2] & 0x0F) | (d << 4));
        else
            bytes[i / 2] = static_cast<std::uint8_t>((bytes[i / 2] & 0xF0) | d);
        ++i;
    }
}
inline int GetDigit(const std::uint8_t* bytes, int i) {
    if (i == 0) return bytes[0] & 0x0F;
    return (i % 2 == 1) ? bytes[(i + 1) / 2] >> 4 : bytes[i / 2] & 0x0F;
}
}  // namespace detail

// Real(false, "1.41421356237310", 0) is 1.4142135623731; the first digit must be
// nonzero unless all are zero (then the value is zero whatever e says).
inline BcdReal Real(bool negative, std::string_view digits, int e) {
    BcdReal r{};
    detail::PutDigits(r.b, kBcdDigits, digits);
    r.exp = (r.b[0] & 0x0F) ? BcdExpWord(negative, e) : 0;
    if (!r.exp) std::memset(&r, 0, sizeof r);
    return r;
}

inline BcdWork Work(bool negative, std::string_view digits, int e) {
    BcdWork w{};
    detail::PutDigits(w.b, kBcdWorkDigits, digits);
    w.exp = (w.b[0] & 0x0F) ? BcdExpWord(negative, e) : 0;
    if (!w.exp) std::memset(&w, 0, sizeof w);
    return w;
}

// Special values, built byte by byte as the engine identifies them.
inline BcdReal Special(std::uint8_t kind, std::uint16_t word = 0) {
    BcdReal r{};
    r.b[0] = static_cast<std::uint8_t>(kind << 4);
    r.exp = word;
    return r;
}
inline BcdReal PosInf() {
    return Special(kBcdKindInfinity, kBcdExpPosInf);
}
inline BcdReal NegInf() {
    return Special(kBcdKindInfinity, kBcdExpNegInf);
}
inline BcdReal Undef() {
    return Special(kBcdKindUndefined);
}
inline BcdReal TrueValue() {
    return Special(kBcdKindTrue);
}
inline BcdReal FalseValue() {
    return Special(kBcdKindFalse);
}
inline BcdReal ErrorValue(int code) {
    return Special(kBcdKindError, static_cast<std::uint16_t>(code));
}

// Small integers, for tables of cases.
inline BcdReal Int(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    return Real(n < 0, digits, static_cast<int>(digits.size()) - 1);
}

// The reverse of Describe for the case tables: "+inf", "-inf", "Undefined" (or
// "undef"), "0" and "-" (zero), or a mantissa with "E" or "e" and an exponent.
inline BcdReal ParseReal(const std::string& s) {
    BcdReal r{};
    if (s == "+inf" || s == "-inf") {
        r.b[0] = kBcdKindInfinity << 4;
        r.exp = s[0] == '-' ? kBcdExpNegInf : kBcdExpPosInf;
        return r;
    }
    if (s == "Undefined" || s == "undef") {
        r.b[0] = kBcdKindUndefined << 4;
        return r;
    }
    if (s == "0" || s == "-") return r;
    bool neg = s[0] == '-';
    std::size_t mark = s.find_first_of("Ee");
    return Real(neg, s.substr(neg ? 1 : 0, mark - (neg ? 1 : 0)), std::stoi(s.substr(mark + 1)));
}

// "-1.41421356237310E0", "0", "+inf", "-inf", "Undefined", "TRUE", "FALSE", "error 16".
template <typename V>
std::string BcdDescribe(const V& v, int ndigits) {
    int kind = v.b[0] >> 4;
    switch (kind) {
        case kBcdKindFinite:
            break;
        case kBcdKindInfinity:
            return v.exp > kBcdExpNegative ? "-inf" : "+inf";
        case kBcdKindUndefined:
            return "Undefined";
        case kBcdKindTrue:
            return "TRUE";
        case kBcdKindFalse:
            return "FALSE";
        case kBcdKindError:
            return "error " + std::to_string(v.exp & 0xFF);
        default:
            return "kind " + std::to_string(kind);
    }
    if (v.exp == 0) return "0";
    int w = ((v.exp >> 12) & 15) * 1000 + ((v.exp >> 8) & 15) * 100 + ((v.exp >> 4) & 15) * 10 +
            (v.exp & 15);
    bool neg = w > 5000;
    int e = neg ? w - 6000 : w - 1000;
    std::string s = neg ? "-" : "";
    for (int i = 0; i < ndigits; ++i) {
        s += static_cast<char>('0' + detail::GetDigit(v.b, i));
        if (i == 0) s += '.';
    }
    return s + "E" + std::to_string(e);
}

inline std::string Describe(const BcdReal& r) {
    return BcdDescribe(r, kBcdDigits);
}
inline std::string Describe(const BcdWork& w) {
    return BcdDescribe(w, kBcdWorkDigits);
}

}  // namespace tl::test

namespace tl {
// GoogleTest prints values through these.
inline void PrintTo(const BcdReal& r, std::ostream* os) {
    *os << test::Describe(r);
}
inline void PrintTo(const BcdWork& w, std::ostream* os) {
    *os << test::Describe(w);
}
inline bool operator==(const BcdReal& a, const BcdReal& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool operator==(const BcdWork& a, const BcdWork& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace tl
