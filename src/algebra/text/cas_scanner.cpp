#include "algebra/text/cas_scanner.h"

#include <cstring>

#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/txt_state.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

CasParseRun& Run() {
    return TxtGlobals().parse;
}

constexpr int kSupplied = 0x100;  // a byte the input routine made up at the end
constexpr int kLongestToken = kCasTokenBufferBytes - 1;

// The next byte for the scanner: a put-back one first. A supplied end byte
// carries kSupplied; -1 at the very end.
int Get() {
    CasParseRun& r = Run();
    if (r.putBackCount > 0) return r.putBack[--r.putBackCount];
    const int c = CasLexGetChar();
    if (c < 0) return c;
    return r.lastSupplied ? (c | kSupplied) : c;
}

void PutBack(int c) {
    if (c < 0) return;  // the end stays the end
    CasParseRun& r = Run();
    r.putBack[r.putBackCount++] = static_cast<std::uint16_t>(c);
}

bool IsPlainByte(int c) {
    return c >= 0 && (c & kSupplied) == 0;
}
bool IsDigit(int c) {
    return IsPlainByte(c) && c >= '0' && c <= '9';
}
bool IsLetter(int c) {
    return IsPlainByte(c) && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_');
}
// Lead bytes of the two-byte characters that names and strings may hold.
bool IsNameLead(int c) {
    return IsPlainByte(c) && (c == 0xE4 || c == 0xEC || c == 0xED || c == 0xEE);
}

// Appends a byte of the token; a token of 15360 bytes or more is refused.
void Keep(int& length, int c) {
    if (length >= kLongestToken - 1) CasRaise(kCasInsufficientMemory);
    Run().tokenText[length++] = static_cast<char>(c);
}

// Puts back the token bytes from `from` on (last first), after `extra`.
void BackUp(int from, int length, int extra) {
    PutBack(extra);
    for (int i = length - 1; i >= from; --i)
        PutBack(static_cast<std::uint8_t>(Run().tokenText[i]));
}

// The second byte of a two-byte code, or -1 (nothing consumed) at the end.
int SecondByte() {
    const int c = Get();
    if (IsPlainByte(c)) return c;
    PutBack(c);
    return -1;
}

void CopyName(CasParseValue* value, int length) {
    const int n = length < 15 ? length : 15;
    std::memcpy(value->text, Run().tokenText, static_cast<std::size_t>(n));
    value->text[n] = '\0';
}

// Rule 10 and 11: the rest of a name after `length` bytes.
int ScanNameRest(CasParseValue* value, int length) {
    for (;;) {
        const int c = Get();
        if (IsLetter(c) || IsDigit(c)) {
            Keep(length, c);
            continue;
        }
        if (IsNameLead(c)) {
            const int second = SecondByte();
            if (second >= 0) {
                Keep(length, c);
                Keep(length, second);
                continue;
            }
        }
        PutBack(c);
        break;
    }
    CopyName(value, length);
    return kCasTokName;
}

// Rules 12-15 from the first byte c (a digit or "."). The longest prefix that
// is a number wins; the bytes read past it are put back.
int ScanNumber(CasParseValue* value, int c) {
    int length = 0;
    int accepted = 0;  // length of the longest number seen
    bool acceptedReal = false;
    int mantissaDigits = 0;
    while (IsDigit(c)) {
        Keep(length, c);
        ++mantissaDigits;
        accepted = length;
        c = Get();
    }
    if (IsPlainByte(c) && c == '.') {
        Keep(length, c);
        c = Get();
        while (IsDigit(c)) {
            Keep(length, c);
            ++mantissaDigits;
            c = Get();
        }
        if (mantissaDigits > 0) accepted = length, acceptedReal = true;
    }
    if (mantissaDigits > 0 && IsPlainByte(c) && c == 0xE4) {
        Keep(length, c);
        c = Get();
        if (IsPlainByte(c) && c == 0x04) {
            Keep(length, c);
            c = Get();
            if (IsPlainByte(c) && (c == '+' || c == '-')) {
                Keep(length, c);
                c = Get();
            }
            while (IsDigit(c)) {
                Keep(length, c);
                accepted = length, acceptedReal = true;
                c = Get();
            }
        }
    }
    // A lone "." is an illegal byte: it is skipped, what follows it is read again.
    BackUp(accepted > 0 ? accepted : 1, length, c);
    if (accepted == 0) return -1;
    Run().tokenText[accepted] = '\0';
    if (!acceptedReal) {
        value->node = CasIntegerFromText(Run().tokenText);
        return kCasTokInteger;
    }
    BcdReal x{};
    BcdFromText(Run().tokenText, x);
    if (BcdClassify(x) == kBcdClassFinite && CasRealIsInteger(x)) {
        value->node = CasRealToIntegerNode(x);
        return kCasTokInteger;
    }
    value->node = CasBcdToNode(x);
    return kCasTokReal;
}

// Rule 8, after the opening quote: the text up to the closing quote, where a
// backslash and a name lead byte each take the next byte along. Without a
// closing quote the quote alone is an illegal byte.
int ScanString(CasParseValue* value) {
    int length = 0;
    for (;;) {
        int c = Get();
        if (!IsPlainByte(c)) {
            BackUp(0, length, c);
            return -1;
        }
        if (c == '"') break;
        Keep(length, c);
        if (c == '\\' || IsNameLead(c)) {
            c = Get();
            if (!IsPlainByte(c)) {
                BackUp(0, length, c);
                return -1;
            }
            Keep(length, c);
        }
    }
    Run().tokenText[length] = '\0';
    value->node = CasNewString(Run().tokenText);
    return kCasTokString;
}

int OperatorCode(int code) {
    switch (code) {
        case 0xE004: return kCasTokAnd;
        case 0xE005: return kCasTokOr;
        case 0xE006: return kCasTokXor;
        case 0xE003: return kCasTokE003;
        case 0xE002: return kCasTokE002;
        case 0xE001: return kCasTokE001;
        case 0xE007: return kCasTokE007;
        case 0xE008: return kCasTokE008;
        case 0xE00A: return kCasTokE00A;
        case 0xE00B: return kCasTokE00B;
        case 0xE009: return kCasTokStore;
        default: return 0;
    }
}

ExprNode* ConstantNode(int code) {
    switch (code) {
        case 0xE401: return CasPlusInfinity();
        case 0xE402: return CasPi();
        case 0xE403: return CasEuler();
        case 0xE405: return CasImaginaryUnit();
        case 0xE408: return CasError(kCasUndefined);
        default: return nullptr;
    }
}

bool IsSingleCharToken(int c) {
    return std::strchr("#()*+,-/;<=>[\\]^{}", c) != nullptr && c != 0;
}

}  // namespace

void CasScannerReset() {
    CasParseRun& r = Run();
    r.putBackCount = 0;
    r.previousByte = '\n';
    r.lineCount = 1;
}

void CasSyntaxError() {
    CasParseRun& r = Run();
    if (r.errorCode != 0) return;
    r.errorCode = kCasInvalidSyntax;
    r.errorPos = r.consumed;
}

int CasScanToken(CasParseValue* value) {
    for (;;) {
        const int c = Get();
        if (c < 0) return 0;
        if (c & kSupplied) return (c & 0xFF) == 3 ? kCasTokAutoClose : (c & 0xFF);
        Run().previousByte = c;
        if (c == ' ') continue;
        if (c == '\n') {
            ++Run().lineCount;
            continue;
        }
        if (c == 3) return kCasTokAutoClose;
        if (c == '!') return kCasTokFactorial;
        if (c == '%') return kCasTokPercent;
        if (c == '|') return kCasTokBar;
        if (c == '\'') return kCasTokPrime;
        if (IsSingleCharToken(c)) return c;
        int token = -1;
        if (IsDigit(c) || c == '.') {
            token = ScanNumber(value, c);
        } else if (c == '"') {
            token = ScanString(value);
        } else if (IsLetter(c)) {
            int length = 0;
            Keep(length, c);
            token = ScanNameRest(value, length);
        } else if (c == 0xE0 || c == 0xE1) {
            const int second = SecondByte();
            if (second >= 0) {
                const int code = (c << 8) | second;
                token = OperatorCode(code);
                if (token == 0) {
                    value->text[0] = static_cast<char>(c);
                    value->text[1] = static_cast<char>(second);
                    value->text[2] = '\0';
                    token = kCasTokFunction;
                }
            }
        } else if (IsNameLead(c)) {
            const int second = SecondByte();
            if (second >= 0) {
                if (ExprNode* constant = ConstantNode((c << 8) | second)) {
                    value->node = constant;
                    return kCasTokConstant;
                }
                int length = 0;
                Keep(length, c);
                Keep(length, second);
                token = ScanNameRest(value, length);
            }
        }
        if (token >= 0) return token;
        CasSyntaxError();  // an illegal byte: recorded, skipped, and the scan goes on
    }
}

}  // namespace tl
