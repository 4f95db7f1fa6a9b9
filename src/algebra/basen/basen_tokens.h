// The token classes of a Base-N input line, as the rewriter reads it.
// Letters match in either case.
#pragma once

namespace tl {

enum BcdBaseNTokenClass : int {
    kBcdBaseNOpen = 0,          // (
    kBcdBaseNPower = 1,         // ^
    kBcdBaseNPrefix = 3,        // "not(" and the handheld's negative sign
    kBcdBaseNMulDiv = 5,        // * / and the handheld's multiplication and division signs
    kBcdBaseNAddSub = 6,        // + -
    kBcdBaseNComma = 7,         // ,
    kBcdBaseNBaseConvert = 8,   // "baseConvert"
    kBcdBaseNWord = 12,         // "and", "or", "xor"
    kBcdBaseNClose = 13,        // )
    kBcdBaseNOperandChar = 15,  // digits, A to F, H, and O where it does not start "or"
    kBcdBaseNAns = 16,          // "ans"
    kBcdBaseNOther = 18,
};

// Handheld characters of Base-N lines (lead byte << 8 | second byte).
inline constexpr unsigned kBcdBaseNNegativeSign = 0xEE32;
inline constexpr unsigned kBcdBaseNTimesSign = 0xEE10;
inline constexpr unsigned kBcdBaseNDivideSign = 0xEE15;

struct BcdBaseNToken {
    int cls;
    int length;        // bytes of the line it takes
    const char* text;  // how the rewritten text writes it (null for operand characters)
};

// The token at p, which is not a space and not the end of the line.
BcdBaseNToken BcdBaseNClassifyToken(const char* p);

// True when the text at p starts with `word` in either letter case.
bool BcdBaseNStartsWith(const char* p, const char* word);

}  // namespace tl
