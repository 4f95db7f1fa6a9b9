#include "algebra/basen/basen_tokens.h"

#include <cctype>
#include <cstdint>

namespace tl {

namespace {

unsigned CharCode(const char* p) {
    return static_cast<std::uint8_t>(p[0]) << 8 | static_cast<std::uint8_t>(p[1]);
}

bool IsOperandChar(char c) {
    const int u = std::toupper(static_cast<unsigned char>(c));
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || u == 'H' || u == 'O';
}

}  // namespace

bool BcdBaseNStartsWith(const char* p, const char* word) {
    for (; *word; ++p, ++word)
        if (std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
    return true;
}

BcdBaseNToken BcdBaseNClassifyToken(const char* p) {
    if (BcdBaseNStartsWith(p, "baseconvert")) return {kBcdBaseNBaseConvert, 11, "baseConvert"};
    if (BcdBaseNStartsWith(p, "not(")) return {kBcdBaseNPrefix, 4, "not("};
    if (BcdBaseNStartsWith(p, "and")) return {kBcdBaseNWord, 3, " and "};
    if (BcdBaseNStartsWith(p, "xor")) return {kBcdBaseNWord, 3, " xor "};
    if (BcdBaseNStartsWith(p, "or")) return {kBcdBaseNWord, 2, " or "};
    if (BcdBaseNStartsWith(p, "ans")) return {kBcdBaseNAns, 3, "ans"};
    const auto lead = static_cast<std::uint8_t>(p[0]);
    if (lead >= 0x80 && lead <= 0xFE && p[1] != '\0') {
        switch (CharCode(p)) {
            case kBcdBaseNNegativeSign:
                return {kBcdBaseNPrefix, 2, "-"};
            case kBcdBaseNTimesSign:
                return {kBcdBaseNMulDiv, 2, "*"};
            case kBcdBaseNDivideSign:
                return {kBcdBaseNMulDiv, 2, "/"};
            default:
                return {kBcdBaseNOther, 2, nullptr};
        }
    }
    switch (p[0]) {
        case '(':
            return {kBcdBaseNOpen, 1, "("};
        case ')':
            return {kBcdBaseNClose, 1, ")"};
        case '^':
            return {kBcdBaseNPower, 1, "^"};
        case '*':
            return {kBcdBaseNMulDiv, 1, "*"};
        case '/':
            return {kBcdBaseNMulDiv, 1, "/"};
        case '+':
            return {kBcdBaseNAddSub, 1, "+"};
        case '-':
            return {kBcdBaseNAddSub, 1, "-"};
        case ',':
            return {kBcdBaseNComma, 1, ","};
        default:
            break;
    }
    if (IsOperandChar(p[0])) return {kBcdBaseNOperandChar, 1, nullptr};
    return {kBcdBaseNOther, 1, nullptr};
}

}  // namespace tl
