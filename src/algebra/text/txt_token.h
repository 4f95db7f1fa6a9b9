// Plain text to token form, one token at a time. The token form keeps built-in
// words as two-byte codes, normalises a few symbols and makes implicit
// multiplications, missing closing parentheses and statement marks explicit.
#pragma once

#include <cstdint>

namespace tl {

enum TxtTokenKind : std::uint8_t {
    kTxtKindNone = 0,  // record not yet filled
    kTxtKindNumber = 1,
    kTxtKindName = 2,   // plain or graph-function name, or a code of groups 5, 7, 8
    kTxtKindOther = 3,  // punctuation, string, comment, single character
    kTxtKindEnd = 4,
    kTxtKindSpaces = 5,
    kTxtKindOperator = 6,
    kTxtKindConstant = 7,
    kTxtKindFunction = 8,
    kTxtKindSystemVar = 9,
    kTxtKindLetterSymbol = 10,
    kTxtKindCommand = 11,
    kTxtKindParameter = 12,
};

// The working record of one token.
struct TxtToken {
    const char* text = nullptr;  // first source byte
    char out[9] = {};            // the code or converted characters; none: the source is copied
    std::uint8_t kind = kTxtKindNone;
    int sourceLength = 0;
    int outLength = 0;  // fill bytes not included
    std::uint16_t code = 0;
    int record = -1;  // row of the command-token table
    char fill = 0;    // written fillCount times in front of the token
    int fillCount = 0;
};

// Makes the current token the previous one (unless it is empty or a run of
// spaces) and reads the next token at `source` into `current`. Returns 0 or an
// error code (34, 37, 38, 39, 40).
int TxtTokenizeStep(const char* source, TxtToken& previous, TxtToken& current);

}  // namespace tl
