#include "algebra/kernel/cas_input_rewrite.h"

#include <cstring>
#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"

namespace tl {

namespace {

using Byte = unsigned char;

bool IsLead(Byte b) {
    return b >= 0xE0 && b <= 0xEE;
}
bool IsDigit(Byte b) {
    return b >= '0' && b <= '9';
}
// Bytes of the character at p: two for a lead byte that has a second byte.
std::size_t CharLength(const Byte* p) {
    return IsLead(p[0]) && p[1] != 0 ? 2 : 1;
}
int CodeAt(const Byte* p) {
    return CharLength(p) == 2 ? (p[0] << 8) | p[1] : p[0];
}

const Byte* Bytes(const char* text) {
    return reinterpret_cast<const Byte*>(text);
}

// Writes the rewritten text back when it fits the buffer with its terminator.
bool StoreIfFits(char* text, const std::string& out) {
    if (out.size() + 1 > static_cast<std::size_t>(kCasTextBufferSize)) return false;
    std::memcpy(text, out.c_str(), out.size() + 1);
    return true;
}

constexpr int kNoChar = -1;
constexpr int kExponentToken = 0xE404;
constexpr int kExponentMarker = 0xEE03;

// An exponent mark after one of these starts an operand of its own.
bool OpensOperand(int previous) {
    if (previous == kNoChar) return true;
    if (previous < 0x100) return std::strchr(" (*+,-/<=>^", previous) != nullptr;
    return (previous >= 0xEE0B && previous <= 0xEEFF) || (previous >= 0xE000 && previous <= 0xE003);
}

// The end of the stop mark's search range: the offset of 02 E0 09, or the length.
std::size_t StopOffset(const Byte* t) {
    std::size_t i = 0;
    for (; t[i] != 0; i += CharLength(t + i))
        if (t[i] == 0x02 && t[i + 1] == 0xE0 && t[i + 2] == 0x09) break;
    return i;
}

}  // namespace

int CasFoldSymbolChars(char* text) {
    const bool context3 = CasGetCallContext() == 3;
    auto* r = reinterpret_cast<Byte*>(text);
    Byte* w = r;
    while (*r != 0) {
        const int code = CodeAt(r);
        if (code == 0xECEB || code == 0xECEA) {
            *w++ = code == 0xECEB ? '-' : '+';
            r += 2;
        } else if (context3 && code == 0xEE14) {
            *w++ = 0xE0;
            *w++ = 0x0B;
            r += 2;
        } else {
            for (std::size_t n = CharLength(r); n > 0; --n) *w++ = *r++;
        }
    }
    *w = 0;
    return 1;
}

int CasNormalizeNumberText(char* text) {
    CasFoldSymbolChars(text);
    const Byte* t = Bytes(text);
    const std::size_t stop = StopOffset(t);

    // The mark kind, the last mark, and the first double quote before it.
    int mark = kExponentToken;
    std::size_t lastMark = 0;
    int marks = 0;
    for (int kind : {kExponentToken, kExponentMarker}) {
        for (std::size_t i = 0; i < stop; i += CharLength(t + i))
            if (CodeAt(t + i) == kind) {
                ++marks;
                lastMark = i;
            }
        if (marks) {
            mark = kind;
            break;
        }
    }
    if (marks == 0) return 0;
    for (std::size_t i = 0; i < lastMark; i += CharLength(t + i))
        if (t[i] == '"') return 0;

    std::string out;
    out.reserve(std::strlen(text) + 6 * static_cast<std::size_t>(marks));
    std::size_t mantissa = std::string::npos;  // where the digits and points before here began
    int previous = kNoChar;
    for (std::size_t i = 0; t[i] != 0;) {
        const std::size_t n = CharLength(t + i);
        if (i < stop && CodeAt(t + i) == mark) {
            const std::size_t from = i + 2;
            std::size_t to = from;
            if (t[to] == '+' || t[to] == '-') ++to;
            while (IsDigit(t[to])) ++to;
            const bool exponentFollows = IsDigit(t[from]) || t[from] == '+' || t[from] == '-';
            if (mantissa != std::string::npos && exponentFollows) {
                out.insert(mantissa, 1, '(');
                out += "*10^(";
            } else {
                if (!OpensOperand(previous)) out += '*';
                out += "(10^(";
            }
            out.append(text + from, to - from);
            out += "))";
            i = to;
            mantissa = std::string::npos;
            previous = ')';
            continue;
        }
        if (n == 1 && (IsDigit(t[i]) || t[i] == '.')) {
            if (mantissa == std::string::npos) mantissa = out.size();
        } else {
            mantissa = std::string::npos;
        }
        previous = CodeAt(t + i);
        out.append(text + i, n);
        i += n;
    }
    return StoreIfFits(text, out) ? 1 : 0;
}

int CasInsertImplicitMantissa(char* text) {
    CasFoldSymbolChars(text);
    const Byte* t = Bytes(text);
    std::string out;
    bool afterMantissa = false;
    for (std::size_t i = 0; t[i] != 0;) {
        const std::size_t n = CharLength(t + i);
        if (CodeAt(t + i) == kExponentToken) {
            const Byte next = t[i + 2];
            if (!afterMantissa && (IsDigit(next) || next == '+' || next == '-')) out += '1';
        }
        afterMantissa = n == 1 && (IsDigit(t[i]) || t[i] == '.');
        out.append(text + i, n);
        i += n;
    }
    return StoreIfFits(text, out) ? 1 : 0;
}

int CasEscapeQuotesInStrings(char* text) {
    auto* t = reinterpret_cast<Byte*>(text);
    // A backslash-quote pair at i whose backslash does not end a two-byte character.
    auto pairAt = [t](std::size_t i, Byte before) {
        return t[i] == '\\' && t[i + 1] == '"' && before < 0xE0;
    };
    const char* quote = std::strchr(text, '"');
    if (!quote) return 0;
    bool found = false;
    for (std::size_t i = static_cast<std::size_t>(quote - text) + 1; t[i] != 0 && !found; ++i)
        found = pairAt(i, t[i - 1]);
    if (!found) return 0;
    std::size_t w = 0;
    Byte before = 0;  // the byte before the one read, as it stood in the text
    for (std::size_t r = 0; t[r] != 0;) {
        const std::size_t n = pairAt(r, before) ? 2 : 1;
        before = t[r + n - 1];
        t[w++] = n == 2 ? 0x05 : t[r];
        r += n;
    }
    t[w] = 0;
    return 1;
}

int CasCutAtEndMark(char* text) {
    auto* t = reinterpret_cast<Byte*>(text);
    auto free = [t](std::size_t i) {
        return i == 0 ||
               (t[i - 1] != 0xE0 && t[i - 1] != 0xE4 && t[i - 1] != 0xEC && t[i - 1] != 0xED);
    };
    for (std::size_t i = 0; t[i] != 0; ++i)
        if (std::strncmp(text + i, "\\x01", 4) == 0 && free(i)) {
            t[i] = 0;
            return 1;
        }
    for (std::size_t i = 0; t[i] != 0; ++i)
        if (t[i] == 0x01 && free(i)) {
            t[i] = 0;
            return 1;
        }
    return 0;
}

int CasDropMarkAfterNumber(char*) {
    return 0;
}

}  // namespace tl
