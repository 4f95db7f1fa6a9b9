// The state of one statement while it is tokenized, and the checks the
// statement loop runs on every token. Internal to the tokenizer.
#pragma once

#include <cstdint>

#include "algebra/text/cmd_token.h"
#include "algebra/text/txt_block_hooks.h"
#include "algebra/text/txt_token.h"

namespace tl {

inline constexpr int kTxtMaxOpen = 300;  // open brackets, and open function calls

inline constexpr std::uint16_t kTxtCodeFor = 0xE814;
inline constexpr std::uint16_t kTxtCodeGoto = 0xE815;
inline constexpr std::uint16_t kTxtCodeLbl = 0xE818;
inline constexpr std::uint16_t kTxtCodeStep = 0xE81B;
inline constexpr std::uint16_t kTxtCodeTo = 0xE81D;

inline bool TxtIsBlockCommand(std::uint16_t code) {
    return code >= 0xE810 && code <= 0xE824;
}

// Brackets and argument frames: frame 0 is the statement (a command's
// arguments), frames 1-300 open function calls.
struct TxtArgState {
    int level = 0;
    char brackets[kTxtMaxOpen] = {};
    int depth = 0;
    int frameDepth[kTxtMaxOpen + 1] = {};   // bracket depth where the frame opened
    int frameCommas[kTxtMaxOpen + 1] = {};  // commas at the frame's own bracket level
    TxtArgSpec frameSpec[kTxtMaxOpen + 1] = {};
    bool commandSeen = false;
};

struct TxtStatement {
    int mode = 0;
    const char* start = nullptr;  // the statement's first source byte
    TxtCompileContext* context = nullptr;
    TxtToken previous;
    TxtToken current;
    TxtArgState args;
    bool emptyParens = false;  // an opening "(" not after a name waits for ")"
    bool labelToken = false;   // the current token went to the label hook
};

// First source byte of a filled token, else 0.
inline unsigned char TxtFirstByte(const TxtToken& t) {
    return t.text ? static_cast<unsigned char>(t.text[0]) : 0;
}
// A one-character punctuation token.
inline bool TxtIsChar(const TxtToken& t, char c) {
    return (t.kind == kTxtKindOther || t.kind == kTxtKindEnd) && t.text && t.text[0] == c;
}
inline bool TxtAdjacent(const TxtToken& first, const TxtToken& second) {
    return first.text && first.text + first.sourceLength == second.text;
}

int TxtCheckOperatorPair(const TxtStatement& st);
int TxtCheckPath(const TxtStatement& st);
int TxtCheckBrackets(TxtStatement& st);
int TxtOpenArgFrame(TxtStatement& st);
void TxtInsertImplicitTimes(TxtStatement& st);

}  // namespace tl
