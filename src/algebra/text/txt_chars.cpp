#include "algebra/text/txt_chars.h"

#include <cstring>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_token_table.h"

namespace tl {

namespace {

using Byte = unsigned char;

Byte B(const char* p, int i = 0) {
    return static_cast<Byte>(p[i]);
}
bool In(Byte b, Byte lo, Byte hi) {
    return b >= lo && b <= hi;
}
bool IsAsciiLetter(Byte b) {
    return In(b, 'A', 'Z') || In(b, 'a', 'z');
}
// The letter-like symbols of page EE.
bool IsEeLetterSymbol(Byte s) {
    return s == 0x28 || s == 0x29 || s == 0x79 || s == 0x7A || s == 0x7D || s == 0x7E ||
           In(s, 0x80, 0x84) || In(s, 0x89, 0x8C) || In(s, 0xA2, 0xA5);
}
int CharBytes(const char* p) {
    return TxtIsLeadByte(p) && p[1] != '\0' ? 2 : 1;
}

}  // namespace

bool TxtIsLeadByte(const char* p) {
    return In(B(p), 0x80, 0xFE);
}

const char* TxtNextChar(const char* p) {
    return p + CharBytes(p);
}

int TxtCountChars(const char* start, const char* end) {
    int n = 0;
    for (const char* p = start; p < end; p = TxtNextChar(p)) ++n;
    return n;
}

bool TxtIsDigit(const char* p) {
    return In(B(p), '0', '9');
}

bool TxtIsReservedLead(const char* p) {
    return In(B(p), 0x80, 0xEB) || In(B(p), 0xF0, 0xFE);
}

bool TxtIsLetterSymbol(const char* p) {
    const Byte lead = B(p);
    if (lead == 0xEC || lead == 0xED) return In(B(p, 1), 0xA1, 0xBA);
    return lead == 0xEE && IsEeLetterSymbol(B(p, 1));
}

bool TxtIsLetterChar(const char* p) {
    const Byte lead = B(p), s = B(p, 1);
    if (lead == 0xEC || lead == 0xED) return In(s, 0x01, 0xDF) || (lead == 0xED && s == 0xEB);
    return lead == 0xEE && IsEeLetterSymbol(s);
}

bool TxtIsHighPageChar(const char* p) {
    return (B(p) == 0xEC || B(p) == 0xED) && In(B(p, 1), 0xE0, 0xFE);
}

bool TxtIsValidChar(const char* p) {
    const Byte lead = B(p), s = B(p, 1);
    switch (lead) {
        case 0xEC:
            return In(s, 0x01, 0xBA) || In(s, 0xE0, 0xEB) || In(s, 0xF0, 0xFE);
        case 0xED:
            return In(s, 0x01, 0xBA) || In(s, 0xE0, 0xEA) || In(s, 0xF0, 0xFE);
        case 0xEE:
            return In(s, 0x01, 0x49) || In(s, 0x4B, 0xAF);
        default:
            return In(lead, 0x20, 0x7E);
    }
}

bool TxtIsDelimiter(const char* p) {
    const Byte b = B(p);
    if (TxtIsLeadByte(p)) {
        if (TxtIsLetterSymbol(p)) return true;
        const Byte s = B(p, 1);
        return b == 0xEE &&
               ((In(s, 0x01, 0x56) && s != 0x0C && s != 0x0D && s != 0x0E && s != 0x51) ||
                s == 0x92 || IsEeLetterSymbol(s));
    }
    return b <= 0x2F || In(b, 0x3A, 0x40) || In(b, 0x5B, 0x5E) || b == 0x60 || In(b, 0x7B, 0x7F) ||
           b == 0xFF;
}

int TxtSymbolToAscii(const char* p, char* out) {
    if (!TxtIsLetterSymbol(p)) return 0;
    switch (B(p)) {
        case 0xEC:
            out[0] = static_cast<char>(B(p, 1) - 0xA1 + 'A');
            return 1;
        case 0xED:
            out[0] = static_cast<char>(B(p, 1) - 0xA1 + 'a');
            return 1;
        default:
            out[0] = p[0];
            out[1] = p[1];
            return 2;
    }
}

int TxtCheckTwoByteChars(const char* text, int count) {
    for (const char* p = text; *p && p - text < count - 1; p = TxtNextChar(p))
        if (TxtIsLetterSymbol(p)) return kTxtErrName;
    return 0;
}

bool TxtFindChar(const char* text, std::uint16_t code, int* offset) {
    if (code == kTxtCodeExp) code = kTxtCodeE;
    for (const char* p = text; *p; p = TxtNextChar(p)) {
        const bool hit = (code & 0x8000)
                             ? (TxtIsLeadByte(p) && p[1] != '\0' && TxtReadCharCode(p) == code)
                             : B(p) == code;
        if (hit) {
            if (offset) *offset = static_cast<int>(p - text);
            return true;
        }
    }
    return false;
}

int TxtCheckNameChars(const char* text, int length, bool* symbol) {
    if (symbol) *symbol = false;
    if (length <= 0) return kTxtErrName;
    if (length > 8) return kTxtErrNameLength;
    if (length == 2 && TxtIsLetterSymbol(text)) {
        if (symbol) *symbol = true;
        return 0;
    }
    for (int i = 0; i < length;) {
        const char* p = text + i;
        const int n = CharBytes(p);
        if (i + n > length || TxtIsLetterSymbol(p)) return kTxtErrName;
        const Byte b = B(p);
        const bool ok = n == 2 ? (TxtIsLetterChar(p) || (i > 0 && TxtIsHighPageChar(p)))
                               : (IsAsciiLetter(b) || (i > 0 && (In(b, '0', '9') || b == '_')));
        if (!ok) return kTxtErrName;
        i += n;
    }
    return 0;
}

int TxtCheckVarName(const char* text, bool* symbol) {
    if (symbol) *symbol = false;
    if (!text) return kTxtErrName;
    const int length = static_cast<int>(std::strlen(text));
    if (TxtFindToken(text, length, nullptr) != 0) return kTxtErrReserved;
    return TxtCheckNameChars(text, length, symbol);
}

bool TxtIsNameLetter(const char* text) {
    return text && (IsAsciiLetter(B(text)) || TxtIsLetterChar(text));
}

}  // namespace tl
