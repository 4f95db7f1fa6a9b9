#include "algebra/text/txt_catalog_order.h"

#include <algorithm>
#include <cstring>

#include "algebra/text/txt_catalog.h"
#include "algebra/text/txt_chars.h"
#include "base/host_services.h"
#include "base/os_busy_guard.h"

namespace tl {

namespace {

using Byte = unsigned char;

bool IsAsciiLetter(Byte c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
Byte Upper(Byte c) {
    return c >= 'a' && c <= 'z' ? static_cast<Byte>(c - 32) : c;
}
bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The special texts that the all list places by their own rule: the exponent
// sign, e^ and the imaginary unit among the letters, then the operators.
constexpr const char* kOperatorOrder[] = {
    "+",        "\xEE\x10", "/",        "^",        "^2", "^(-1)",    "=",        "\xEE\x11",
    "<",        ">",        "\xEE\x12", "\xEE\x13", "!",  "%",        "|",        "\xEE\x07",
    "\xEE\x06", "\xEE\x0F", "#",        "'",        "\"", "\xEE\x04", "\xEE\x05",
};

struct Rank {
    int group;
    bool marked;  // a special text, placed by its group alone
};

Rank RankOf(const char* text) {
    const Byte c = static_cast<Byte>(text[0]);
    if ((c >= 'a' && c <= 'd') || (c >= 'A' && c <= 'D')) return {0, false};
    if (std::strcmp(text, "\xEE\x03") == 0) return {1, true};
    if (c == 'E') return {2, false};
    if (std::strcmp(text, "\xEE\x02^") == 0) return {3, true};
    if ((c >= 'e' && c <= 'h') || (c >= 'F' && c <= 'I')) return {4, false};
    if (std::strcmp(text, "\xEE\x01") == 0) return {5, true};
    if ((c >= 'i' && c <= 'z') || (c >= 'J' && c <= 'Z')) return {6, false};
    int index = 0;
    for (const char* op : kOperatorOrder) {
        if (std::strcmp(text, op) == 0) return {10 + index, true};
        ++index;
    }
    return {33, false};
}

}  // namespace

int TxtCatalogCompare(const char* p, const char* q) {
    for (;;) {
        const Byte a = static_cast<Byte>(*p), b = static_cast<Byte>(*q);
        if (a == 0 || b == 0) return a - b;
        // A lead byte right before the end counts alone, so no walk passes the NUL.
        const bool twoA = TxtNextChar(p) - p == 2, twoB = TxtNextChar(q) - q == 2;
        const bool letterA = twoA ? TxtIsLetterChar(p) : IsAsciiLetter(a);
        const bool letterB = twoB ? TxtIsLetterChar(q) : IsAsciiLetter(b);
        if (letterA != letterB) return letterA ? -100 : 100;
        if (twoA != twoB) return twoA ? 100 : -100;
        if (!twoA) {
            if (letterA && (a & 31) != (b & 31)) return (a & 31) - (b & 31);
            if (a != b) return a - b;
            ++p;
            ++q;
            continue;
        }
        const Byte a2 = static_cast<Byte>(p[1]), b2 = static_cast<Byte>(q[1]);
        if (letterA) {
            if (a2 != b2) return a2 - b2;
            if (a != b) return a - b;
        } else {
            if (a != b) return a - b;
            if (a2 != b2) return a2 - b2;
        }
        p += 2;
        q += 2;
    }
}

int TxtCatalogLetterFilter(const char* text, std::uint16_t letter) {
    Byte c = static_cast<Byte>(text[0]);
    if (StartsWith(text, "\xEE\x03"))
        c = 'E';
    else if (StartsWith(text, "\xEE\x02^"))
        c = 'e';
    else if (StartsWith(text, "\xEE\x01"))
        c = 'i';
    if (letter >= 'A' && letter <= 'Z') {
        if (!IsAsciiLetter(c)) return 100;
        if (Upper(c) == letter) return 0;
        return letter < Upper(c) ? 100 : -100;
    }
    if (letter == '*') return IsAsciiLetter(c) ? -100 : 0;
    if (letter == 0) return c == 0 ? 0 : -100;
    return -100;
}

int TxtCatalogMergeCompare(const char* entry, const char* name) {
    const Rank a = RankOf(entry), b = RankOf(name);
    if (a.marked || b.marked) return a.group - b.group;
    return TxtCatalogCompare(entry, name);
}

void TxtCatalogSort(char* rows, int count) {
    OsBusyGuard busy;
    for (int first = 0; first + 1 < count; ++first) {
        for (int i = count - 1; i > first; --i) {
            HostPollBreak();  // keeps the host responsive; a break does not stop the sort
            char* upper = rows + (i - 1) * kTxtCatalogNameBytes;
            char* lower = upper + kTxtCatalogNameBytes;
            if (TxtCatalogCompare(upper, lower) > 0) std::swap_ranges(upper, lower, lower);
        }
    }
}

}  // namespace tl
