#include "algebra/basen/basen_digits.h"

#include <cstring>

#include "algebra/kernel/big_int_text.h"

namespace tl {

namespace {

constexpr std::uint64_t kPatternLimit = 0xFFFFFFFFu;

// The digit's value, or 99 for a character that is no digit.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

bool IsLetter(char c, char letter) {
    return c == letter || c == letter - ('a' - 'A');
}

std::string_view WithoutLetter(std::string_view digits, int base) {
    if (!digits.empty() && IsLetter(digits.back(), BcdBaseNLetter(base))) digits.remove_suffix(1);
    return digits;
}

// Digits of base `base` as a pattern, saturated past 32 bits; false for an
// empty text or a character that is not such a digit.
bool ReadPattern(std::string_view digits, int base, std::uint64_t& pattern) {
    pattern = 0;
    if (digits.empty()) return false;
    for (char c : digits) {
        const int d = DigitValue(c);
        if (d >= base) return false;
        if (pattern <= kPatternLimit) pattern = pattern * static_cast<unsigned>(base) + d;
    }
    return true;
}

BcdBaseNBig PatternValue(std::string_view digits, int base, int& code) {
    std::uint64_t pattern = 0;
    std::int32_t value = 0;
    if (!ReadPattern(digits, base, pattern)) {
        code = kBcdBaseNSyntax;
    } else if ((code = BcdBaseNCheckWord(pattern, value)) == kBcdBaseNOk) {
        return BcdBaseNBig(CasBigFromLong(value));
    }
    return nullptr;
}

// v within the word as a 32-bit value.
bool WordValue(const BigInt* v, std::int32_t& out) {
    if (BcdBaseNOutsideWord(v)) return false;
    out = CasBigToInt32(v);
    return true;
}

}  // namespace

char BcdBaseNLetter(int base) {
    switch (base) {
        case 2:
            return 'b';
        case 8:
            return 'o';
        case 10:
            return 'd';
        case 16:
            return 'h';
        default:
            return 0;
    }
}

void BcdBaseNBigFree::operator()(BigInt* b) const {
    CasBigFree(b);
}

int BcdBaseNCheckWord(std::uint64_t pattern, std::int32_t& value) {
    if (pattern > kPatternLimit) return kBcdBaseNOutsideWord;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    return kBcdBaseNOk;
}

bool BcdBaseNOutsideWord(const BigInt* v) {
    if (CasBigIsSpecial(v) || v->length > 4) return true;
    std::uint64_t magnitude = 0;
    for (int i = v->length - 1; i >= 0; --i) magnitude = magnitude << 8 | v->magnitude[i];
    return magnitude > (CasBigIsNegative(v) ? 0x80000000u : 0x7FFFFFFFu);
}

BcdBaseNBig BcdBaseNDecimalToBig(std::string_view digits, int& code) {
    digits = WithoutLetter(digits, 10);
    code = kBcdBaseNSyntax;
    if (digits.empty()) return nullptr;
    for (char c : digits)
        if (c < '0' || c > '9') return nullptr;
    code = kBcdBaseNOk;
    // Longer than the largest kernel integer: the overflow value, which no
    // result can carry out of the word.
    if (digits.size() > kBigMaxDigits) return BcdBaseNBig(CasBigNewOverflow(false));
    char text[kBigMaxDigits + 1];
    std::memcpy(text, digits.data(), digits.size());
    text[digits.size()] = '\0';
    return BcdBaseNBig(CasBigFromText(text));
}

BcdBaseNBig BcdBaseNBinToBig(std::string_view digits, int& code) {
    return PatternValue(WithoutLetter(digits, 2), 2, code);
}

BcdBaseNBig BcdBaseNOctToBig(std::string_view digits, int& code) {
    return PatternValue(WithoutLetter(digits, 8), 8, code);
}

BcdBaseNBig BcdBaseNHexToBig(std::string_view digits, int& code) {
    return PatternValue(WithoutLetter(digits, 16), 16, code);
}

BcdBaseNBig BcdBaseNReadInBase(std::string_view digits, int base, int& code) {
    switch (base) {
        case 2:
            return BcdBaseNBinToBig(digits, code);
        case 8:
            return BcdBaseNOctToBig(digits, code);
        case 10:
            return BcdBaseNDecimalToBig(digits, code);
        case 16:
            return BcdBaseNHexToBig(digits, code);
        default:
            code = kBcdBaseNSyntax;
            return nullptr;
    }
}

BcdBaseNBig BcdBaseNConvertDigits(std::string_view digits, int from, int to, int& code) {
    if (from < 2 || from > 16 || to < 2 || to > 16) {
        code = kBcdBaseNSyntax;
        return nullptr;
    }
    return PatternValue(digits, from, code);
}

int BcdBaseNToDigits(const BigInt* v, char* out, int base) {
    if (!out || base < 2 || base > 16) return kBcdBaseNSyntax;
    std::int32_t value = 0;
    if (!WordValue(v, value)) return kBcdBaseNOutsideWord;
    const bool sign = base == 10 && value < 0;
    // A decimal result keeps its sign; other bases write the pattern.
    std::uint32_t rest = sign ? 0u - static_cast<std::uint32_t>(value)
                              : static_cast<std::uint32_t>(value);
    char reversed[32];
    int n = 0;
    do {
        reversed[n++] = "0123456789ABCDEF"[rest % static_cast<unsigned>(base)];
        rest /= static_cast<unsigned>(base);
    } while (rest != 0);
    int at = 0;
    if (sign) out[at++] = '-';
    while (n > 0) out[at++] = reversed[--n];
    out[at] = '\0';
    return kBcdBaseNOk;
}

int BcdBaseNFormat(const BigInt* v, char* out, int base) {
    const char letter = BcdBaseNLetter(base);
    if (!letter || !out) return kBcdBaseNSyntax;
    if (const int code = BcdBaseNToDigits(v, out, base)) return code;
    const int n = static_cast<int>(std::strlen(out));
    const bool tooLong = (base == 2 && n > 32) || (base == 16 && n > 8) ||
                         (base == 8 && (n > 12 || (n == 11 && out[0] >= '4')));
    if (tooLong) {
        out[0] = '\0';
        return kBcdBaseNOutsideWord;
    }
    out[n] = letter;
    out[n + 1] = '\0';
    return kBcdBaseNOk;
}

}  // namespace tl
