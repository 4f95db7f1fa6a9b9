#include "apps/statistics/stat_hex_text.h"

#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_tokenize.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

constexpr int kErrDataType = 32;
// From 10^13 on the value has no place in 13 hexadecimal digits' worth of
// decimal exponent.
constexpr int kOverflowExponent = 13;

const char kHexChars[] = "0123456789ABCDEF";

}  // namespace

void StatHexDigitsOf(const BcdReal& x, StatHexConversion& out) {
    out.digits.clear();
    out.message.clear();
    out.valid = true;
    out.negative = false;
    BcdDisplayDigits split{};
    if (BcdClassify(x) != kBcdClassFinite || BcdSplitForDisplay(x, split) != 0) {
        out.message = "NonNumerical ERROR";
        out.valid = false;
        return;
    }
    out.negative = split.sign != 0;
    if (split.exponent >= kOverflowExponent) {
        out.message = "Overflow";
        out.valid = false;
        return;
    }
    // Below 10^13 the integer is exact in 64 bits; the digits of the value
    // after its point are zero because it was truncated.
    std::int64_t v = 0;
    for (int i = 0; i <= split.exponent; ++i) v = v * 10 + split.digits[i];
    // Two's complement: the digits of |x| - 1, each taken from 15.
    if (out.negative) v -= 1;
    std::string reversed;
    do {
        reversed.push_back(static_cast<char>(v % 16));
        v /= 16;
    } while (v != 0);
    if (reversed.back() >= 8) reversed.push_back(0);  // the sign digit in front
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) {
        const int d = out.negative ? 15 - *it : *it;
        out.digits.push_back(kHexChars[d]);
    }
}

StatHexConversion StatHexConvertText(const char* text) {
    StatHexConversion out;
    std::vector<char> tokens(std::size_t(kTxtLineBytes) + 1, '\0');
    int length = 0, position = 0;
    if (int code = TxtToTokens(text ? text : "", tokens.data(), &length, &position)) {
        out.error = code;
        out.errorPos = position;
        return out;
    }
    tokens[std::size_t(length)] = '\0';
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
    int status = 0;
    const int result = CasEvalTextToNumberSafe(tokens.data(), &value, &stored, &status, 1);
    if (result == kCasEvalFailed) {
        out.error = status != 0 ? status : kErrDataType;
        return out;
    }
    if (result != kCasEvalNumber) {
        out.error = kErrDataType;
        return out;
    }
    if (int code = BcdGetErrorCode(value.re)) {
        out.error = code;
        return out;
    }
    if (BcdComplexIsReal(value) != 1) {
        out.error = kCasNonReal;
        return out;
    }
    BcdReal x = value.re;
    if (int code = BcdIntPart(x)) {
        out.error = code;
        return out;
    }
    char decimal[kBcdTextCapacity] = {};
    BcdToTextNormalZ(x, decimal);
    out.decimal = decimal;
    StatHexDigitsOf(x, out);
    return out;
}

std::string StatHexFormat(const std::string& digits, bool negative, int digitCount, int grouping) {
    std::string text = digits;
    if (digitCount > kStatHexDigitsAuto && digitCount <= kStatHexDigitsMax) {
        const std::size_t n = std::size_t(digitCount - kStatHexDigitsAuto);
        if (text.size() < n)
            text.insert(0, n - text.size(), negative ? 'F' : '0');
        else
            text = text.substr(text.size() - n);
    }
    if (grouping > kStatHexNoGrouping && grouping <= kStatHexGroupingMax) {
        const std::size_t k = std::size_t(grouping - 199);
        std::string grouped;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::size_t fromRight = text.size() - i;
            if (i != 0 && fromRight % k == 0) grouped.push_back(' ');
            grouped.push_back(text[i]);
        }
        text = grouped;
    }
    return text;
}

}  // namespace tl
