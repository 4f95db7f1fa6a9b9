#include "algebra/text/txt_token_table.h"

#include <cstdlib>
#include <cstring>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_short_name.h"

namespace tl {

namespace {

using Byte = unsigned char;

Byte FoldLetter(Byte b) {
    return (b >= 'A' && b <= 'Z') ? static_cast<Byte>(b + 32) : b;
}
bool IsLead(Byte b) {
    return b >= 0x80 && b <= 0xFE;
}
// EC xx and ED xx with xx 01-DF are the capital and small form of one letter.
bool IsCapitalLetterPage(Byte lead, Byte second) {
    return lead == 0xEC && second >= 0x01 && second <= 0xDF;
}

// The three hash bytes, with ED for a capital letter page and small letters.
int HashByte(const Byte* text, int length, int p) {
    Byte b = text[p];
    if (p + 1 < length && IsCapitalLetterPage(b, text[p + 1])) b = 0xED;
    return FoldLetter(b);
}

}  // namespace

int TxtTokenHash(const char* text, int length) {
    if (!text || length <= 0) return 0;
    const auto* t = reinterpret_cast<const Byte*>(text);
    const int p1 = length / 2;
    const int p2 = length > 2 ? length - 2 : length - 1;
    const int v = HashByte(t, length, p2) * 676 + HashByte(t, length, p1) * 26 +
                  HashByte(t, length, 0) - 68191;
    return std::abs(v % kCmdTokenHomeSlots);
}

int TxtTokenNameEquals(const char* text, const char* name, int length) {
    const auto* t = reinterpret_cast<const Byte*>(text);
    const auto* n = reinterpret_cast<const Byte*>(name);
    int i = 0;
    while (i < length) {
        if (n[i] == 0) return 1;
        if (IsLead(t[i])) {
            if (i + 1 >= length || n[i + 1] == 0) return 1;
            const bool sameLead = t[i] == n[i] ||
                                  (IsCapitalLetterPage(t[i], t[i + 1]) && n[i] == 0xED) ||
                                  (IsCapitalLetterPage(n[i], n[i + 1]) && t[i] == 0xED);
            if (!sameLead || t[i + 1] != n[i + 1]) return 1;
            i += 2;
            continue;
        }
        if (FoldLetter(t[i]) != FoldLetter(n[i])) return 1;
        ++i;
    }
    return n[i] == 0 ? 0 : 1;
}

std::uint16_t TxtFindToken(const char* text, int length, int* record) {
    if (!text || length <= 0) return 0;
    std::uint16_t code = 0;
    for (int r = TxtTokenHash(text, length); r != kCmdTokenChainEnd;
         r = kCmdTokenTable[r].chainNext) {
        if (TxtTokenNameEquals(text, kCmdTokenTable[r].name, length) == 0) {
            code = kCmdTokenTable[r].code;
            if (record) *record = r;
            break;
        }
    }
    // Text that already holds a token code passes as that code.
    const Byte first = static_cast<Byte>(text[0]);
    if (length == 2 && first >= 0xE0 && first <= 0xEB) code = TxtReadCharCode(text);
    const char* vars = nullptr;
    if (code == 0 && TxtMatchShortName(text, length, &vars)) code = kTxtGraphNameCode;
    return code;
}

std::uint16_t TxtLookupToken(const char* text) {
    return text ? TxtFindToken(text, static_cast<int>(std::strlen(text)), nullptr) : 0;
}

int TxtRecordOfCode(std::uint16_t code) {
    if (code == 0) return -1;
    for (int r = 0; r < kCmdTokenCount; ++r)
        if (kCmdTokenTable[r].code == code) return r;
    return -1;
}

const CmdToken& TxtTokenRecord(int record) {
    return kCmdTokenTable[record];
}

bool TxtTokenName(std::uint16_t code, char* out) {
    const int r = TxtRecordOfCode(code);
    std::strcpy(out, r < 0 ? "Unknown" : kCmdTokenTable[r].name);
    return r >= 0;
}

int TxtTokenGroup(std::uint16_t code) {
    if (code == 0) return kTxtGroupNone;
    if (code == kTxtGraphNameCode) return kTxtGroupGraphName;
    if (code >= 0xE001 && code <= 0xE009) return kTxtGroupOperator;
    if (code >= 0xE020 && code <= 0xE3FF) return kTxtGroupFunction;
    if (code >= 0xE401 && code <= 0xE40B) return kTxtGroupConstant;
    if (code >= 0xE410 && code <= 0xE7FF) return kTxtGroupSystemVar;
    if (code >= 0xE801 && code <= 0xE80A) return kTxtGroupReserved;
    if (code >= 0xE810 && code <= 0xEBFF) return kTxtGroupCommand;
    return kTxtGroupOther;
}

int TxtWriteTokenCode(char* buffer, std::uint16_t code) {
    if (code == kTxtCodeExp) {
        buffer[0] = static_cast<char>(kTxtCodeE >> 8);
        buffer[1] = static_cast<char>(kTxtCodeE & 0xFF);
        buffer[2] = '^';
        return 3;
    }
    buffer[0] = static_cast<char>(code >> 8);
    buffer[1] = static_cast<char>(code & 0xFF);
    return 2;
}

std::uint16_t TxtReadCharCode(const char* text) {
    return static_cast<std::uint16_t>((static_cast<Byte>(text[0]) << 8) |
                                      static_cast<Byte>(text[1]));
}

int TxtCheckArgCount(int count, const TxtArgSpec& rule) {
    if (rule[3] == 1) {
        const int high = rule[1] == 0 ? 99 : rule[1];
        return (count >= rule[0] && count <= high) ? 0 : kTxtErrArgCount;
    }
    if (count == 0) return rule[0] == 0 ? 0 : kTxtErrArgCount;
    for (Byte allowed : rule)
        if (allowed == count) return 0;
    return kTxtErrArgCount;
}

bool TxtIsSystemVarName(const char* name, char canonical[9]) {
    std::memset(canonical, 0, 9);
    if (!name) return false;
    const auto* n = reinterpret_cast<const Byte*>(name);
    const int length = static_cast<int>(strnlen(name, 9));
    const bool writtenCode =
        length == 2 && ((n[0] == 0xE4 && n[1] >= 0x0A) || (n[0] >= 0xE5 && n[0] <= 0xE7));
    const char* vars = nullptr;
    if (writtenCode || TxtMatchShortName(name, length, &vars)) {
        std::memcpy(canonical, name, static_cast<std::size_t>(length));
        return true;
    }
    const std::uint16_t code = TxtFindToken(name, static_cast<int>(std::strlen(name)), nullptr);
    if (TxtTokenGroup(code) == kTxtGroupSystemVar) {
        TxtWriteTokenCode(canonical, code);
        return true;
    }
    std::memcpy(canonical, name, static_cast<std::size_t>(length > 8 ? 8 : length));
    return false;
}

}  // namespace tl
