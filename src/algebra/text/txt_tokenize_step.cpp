#include <cstring>

#include "algebra/text/txt_chars.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_short_name.h"
#include "algebra/text/txt_token.h"
#include "algebra/text/txt_token_table.h"

namespace tl {

namespace {

using Byte = unsigned char;

Byte B(const char* p, int i = 0) {
    return static_cast<Byte>(p[i]);
}
bool IsTwoByte(const char* p, Byte lead, Byte second) {
    return B(p) == lead && B(p, 1) == second;
}
// "+", "-" and the displayed positive and negative signs.
int ExponentSignBytes(const char* p) {
    if (p[0] == '+' || p[0] == '-') return 1;
    return (IsTwoByte(p, 0xEC, 0xEB) || IsTwoByte(p, 0xEC, 0xEA)) ? 2 : 0;
}

void SetOutput(TxtToken& t, const char* bytes, int n) {
    std::memcpy(t.out, bytes, static_cast<std::size_t>(n));
    t.outLength = n;
}

// A found code: its bytes, its row and the kind of its group. A function or
// command code that no row carries cannot be tokenized.
int TakeCode(TxtToken& t, std::uint16_t code, int record, std::uint8_t otherKind) {
    const int group = TxtTokenGroup(code);
    if (record < 0) record = TxtRecordOfCode(code);
    if (record < 0 && (group == kTxtGroupFunction || group == kTxtGroupCommand))
        return kTxtErrInvalidCode;
    t.code = code;
    t.record = record;
    t.outLength = TxtWriteTokenCode(t.out, code);
    switch (group) {
        case kTxtGroupOperator:
            t.kind = kTxtKindOperator;
            break;
        case kTxtGroupFunction:
            t.kind = kTxtKindFunction;
            break;
        case kTxtGroupConstant:
            t.kind = kTxtKindConstant;
            break;
        case kTxtGroupSystemVar:
            t.kind = kTxtKindSystemVar;
            break;
        case kTxtGroupCommand:
            t.kind = TxtTokenRecord(record).wordClass == 1 ? kTxtKindParameter : kTxtKindCommand;
            break;
        default:
            t.kind = otherKind;
            break;
    }
    return 0;
}

int ReadNumber(const char* s, TxtToken& t) {
    t.kind = kTxtKindNumber;
    int i = 0;
    if (IsTwoByte(s, 0xEE, 0x03)) {
        t.code = kTxtCodeExponent;
        i = 2;
        if (!ExponentSignBytes(s + i) && !TxtIsDigit(s + i)) return kTxtErrNumber;
        while (int n = ExponentSignBytes(s + i)) i += n;
        if (!TxtIsDigit(s + i)) return kTxtErrNumber;
        while (TxtIsDigit(s + i)) ++i;
        t.outLength = i;  // the code takes the place of the sign's two bytes
    } else {
        while (TxtIsDigit(s + i) || s[i] == '.') ++i;
    }
    t.sourceLength = i;
    return 0;
}

int ReadName(const char* s, TxtToken& t) {
    int i = 0;
    while (!TxtIsDelimiter(s + i)) {
        if (TxtIsLeadByte(s + i)) {
            if ((i > 0 && TxtIsReservedLead(s + i)) || s[i + 1] == '\0') return kTxtErrInvalidCode;
            i += 2;
        } else {
            ++i;
        }
    }
    t.sourceLength = i;
    t.kind = kTxtKindName;
    int record = -1;
    const std::uint16_t code = TxtFindToken(s, i, &record);
    if (code == 0) return TxtCheckNameChars(s, i, nullptr);
    if (code == kTxtGraphNameCode) {
        t.code = code;
        TxtNormalizeShortName(s, t.out, i);
        t.outLength = i;
        return 0;
    }
    return TakeCode(t, code, record, kTxtKindName);
}

// A comment runs to the end of its statement, a string to its closing quote.
int ReadComment(const char* s, TxtToken& t) {
    int i = 1;
    while (s[i] != '\0' && s[i] != '\r' && s[i] != ':' && B(s, i) != 0xFF) {
        if (TxtIsReservedLead(s + i)) return kTxtErrInvalidCode;
        i = static_cast<int>(TxtNextChar(s + i) - s);
    }
    t.sourceLength = i;
    return 0;
}

int ReadString(const char* s, TxtToken& t) {
    int i = 1;
    for (;;) {
        const Byte b = B(s, i);
        if (b == 0 || b == '\r' || b == 0xFF) return kTxtErrMissingQuote;
        if (b == '"') break;
        if (b == '\\' && (s[i + 1] == '"' || s[i + 1] == '\\')) {
            i += 2;
        } else if (TxtIsLeadByte(s + i)) {
            if (TxtIsReservedLead(s + i)) return kTxtErrInvalidCode;
            if (s[i + 1] == '\0') return kTxtErrMissingQuote;
            i += 2;
        } else {
            ++i;
        }
    }
    t.sourceLength = i + 1;
    return 0;
}

int ReadOther(const char* s, const TxtToken& previous, TxtToken& t) {
    t.kind = kTxtKindOther;
    const Byte b = B(s);
    if (b == 0 || b == '\r' || b == ':' || b == 0xFF) {
        t.kind = kTxtKindEnd;
        t.sourceLength = 1;
        return 0;
    }
    if (b == ' ') {
        t.kind = kTxtKindSpaces;
        while (s[t.sourceLength] == ' ') ++t.sourceLength;
        return 0;
    }
    if (b == '\'' && previous.kind == kTxtKindNone) return ReadComment(s, t);
    if (b == '"') return ReadString(s, t);
    // A lead byte before the NUL is no delimiter, so it never gets here.
    t.sourceLength = TxtIsLeadByte(s) ? 2 : 1;
    if (TxtIsLetterSymbol(s)) {
        t.kind = kTxtKindLetterSymbol;
        t.outLength = TxtSymbolToAscii(s, t.out);
        return 0;
    }
    if (IsTwoByte(s, 0xEE, 0x10) || IsTwoByte(s, 0xEE, 0x92)) {
        SetOutput(t, "*", 1);
        return 0;
    }
    if (IsTwoByte(s, 0xEE, 0x15)) {
        SetOutput(t, "/", 1);
        return 0;
    }
    int record = -1;
    const std::uint16_t code = TxtFindToken(s, t.sourceLength, &record);
    if (code == 0 || code == kTxtGraphNameCode) return 0;
    return TakeCode(t, code, record, kTxtKindOther);
}

}  // namespace

int TxtTokenizeStep(const char* source, TxtToken& previous, TxtToken& current) {
    if (current.kind != kTxtKindNone && current.kind != kTxtKindSpaces) previous = current;
    current = TxtToken{};
    current.text = source;
    if (TxtIsDigit(source) || source[0] == '.' || IsTwoByte(source, 0xEE, 0x03))
        return ReadNumber(source, current);
    if (!TxtIsDelimiter(source)) return ReadName(source, current);
    return ReadOther(source, previous, current);
}

}  // namespace tl
