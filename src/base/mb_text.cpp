#include "base/mb_text.h"

#include <cstring>
#include <new>

#include "base/mb_char.h"

namespace tl {

char* MbTextAlloc(int bytes) {
    if (bytes <= 0) return nullptr;
    return new (std::nothrow) char[static_cast<std::size_t>(bytes)];
}

void MbTextFree(char* text) {
    delete[] text;
}

int MbStrByteLength(const char* text) {
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

int MbStrCharCount(const char* text) {
    if (text == nullptr) return 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; p += MbStrCharWidth(p)) ++count;
    return count;
}

char* MbStrCopy(char* dst, const char* src) {
    if (dst == nullptr) return nullptr;
    if (src == nullptr) src = "";
    char* d = dst;
    while ((*d++ = *src++) != '\0') {
    }
    return dst;
}

char* MbStrCopyChars(char* dst, const char* src, int n) {
    if (dst == nullptr) return nullptr;
    if (src == nullptr) {
        *dst = '\0';
        return dst;
    }
    char* d = dst;
    int copied = 0;
    while (copied < n && *src != '\0') {
        int w = MbStrCharWidth(src);
        for (int i = 0; i < w; ++i) *d++ = *src++;
        ++copied;
    }
    if (copied < n) *d = '\0';
    return dst;
}

char* MbStrCat(char* dst, const char* src) {
    if (dst == nullptr) return nullptr;
    if (src == nullptr) {
        *dst = '\0';
        return dst;
    }
    MbStrCopy(dst + std::strlen(dst), src);
    return dst;
}

char* MbStrCopyBytes(char* dst, const char* src, int n) {
    if (dst == nullptr) return nullptr;
    if (src == nullptr) {
        *dst = '\0';
        return dst;
    }
    int i = 0;
    for (; i < n && src[i] != '\0'; ++i) dst[i] = src[i];
    if (i < n) dst[i] = '\0';
    return dst;
}

char* MbStrCatBytes(char* dst, const char* src, int n) {
    if (dst == nullptr) return nullptr;
    if (src == nullptr) {
        *dst = '\0';
        return dst;
    }
    char* d = dst + std::strlen(dst);
    for (int i = 0; i < n && src[i] != '\0'; ++i) *d++ = src[i];
    *d = '\0';
    return dst;
}

int MbStrCompare(const char* a, const char* b) {
    if (a == nullptr) return -1;
    if (b == nullptr) return 1;
    for (;; ++a, ++b) {
        int d = MbByte(a) - MbByte(b);
        if (d != 0 || *a == '\0') return d;
    }
}

namespace {

// First byte of a character as the case-insensitive comparison sees it.
int FoldLead(const char* p) {
    std::uint8_t b = MbByte(p);
    if (b >= 'A' && b <= 'Z') return b + 32;
    if (b == 0xEC && MbByte(p + 1) >= 1 && MbByte(p + 1) <= 0xDF) return 0xED;
    return b;
}

}  // namespace

int MbStrCompareNoCase(const char* a, const char* b) {
    if (a == nullptr) return -1;
    if (b == nullptr) return 1;
    for (;;) {
        int d = FoldLead(a) - FoldLead(b);
        if (d != 0 || *a == '\0') return d;
        if (MbStrIsLeadByte(MbByte(a)) || MbStrIsLeadByte(MbByte(b))) {
            d = MbByte(a + 1) - MbByte(b + 1);
            if (d != 0 || a[1] == '\0') return d;
            a += 2;
            b += 2;
        } else {
            ++a;
            ++b;
        }
    }
}

int MbStrCompareChars(const char* a, const char* b, int n) {
    if (a == nullptr) return -1;
    if (b == nullptr) return 1;
    for (int i = 0; i < n; ++i) {
        int d = MbByte(a) - MbByte(b);
        if (d != 0 || *a == '\0') return d;
        if (MbStrIsLeadByte(MbByte(a))) {
            d = MbByte(a + 1) - MbByte(b + 1);
            if (d != 0 || a[1] == '\0') return d;
            a += 2;
            b += 2;
        } else {
            ++a;
            ++b;
        }
    }
    return 0;
}

int MbStrCompareBytes(const char* a, const char* b, int n) {
    if (a == nullptr) return -1;
    if (b == nullptr) return 1;
    for (int i = 0; i < n; ++i) {
        int d = MbByte(a + i) - MbByte(b + i);
        if (d != 0 || a[i] == '\0') return d;
    }
    return 0;
}

namespace {

bool HasCaseTrail(const char* p) {
    return MbByte(p + 1) >= 1 && MbByte(p + 1) < 0xE0;
}

}  // namespace

void MbCharToUpper(char* p) {
    if (p == nullptr) return;
    std::uint8_t b = MbByte(p);
    if (b >= 'a' && b <= 'z') {
        *p = static_cast<char>(b - 32);
    } else if (b == 0xED && HasCaseTrail(p)) {
        *p = static_cast<char>(0xEC);
    }
}

void MbCharToLower(char* p) {
    if (p == nullptr) return;
    std::uint8_t b = MbByte(p);
    if (b >= 'A' && b <= 'Z') {
        *p = static_cast<char>(b + 32);
    } else if (b == 0xEC && HasCaseTrail(p)) {
        *p = static_cast<char>(0xED);
    }
}

void MbCharToggleCase(char* p) {
    if (p == nullptr) return;
    char before = *p;
    MbCharToUpper(p);
    if (*p == before) MbCharToLower(p);
}

std::int32_t MbStrParseInt(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    for (; *p == '+' || *p == '-'; ++p) {
        if (*p == '-') negative = !negative;
    }
    std::uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

char* MbIntToText(std::int32_t value, char* buffer, int places) {
    if (buffer == nullptr) return nullptr;
    char* d = buffer;
    // The magnitude in unsigned arithmetic, so -2147483648 needs no special case.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *d++ = '-';
        magnitude = 0u - magnitude;
    }
    if (places > 10) places = 10;
    std::uint32_t divisor = 1;
    for (int i = 1; i < places; ++i) divisor *= 10u;
    bool started = false;
    for (; divisor > 1; divisor /= 10u) {
        std::uint32_t digit = magnitude / divisor;
        magnitude -= digit * divisor;
        if (digit != 0 || started) {
            *d++ = static_cast<char>('0' + digit);
            started = true;
        }
    }
    *d++ = static_cast<char>('0' + magnitude);
    *d = '\0';
    return buffer;
}

char* MbHexToText(std::uint32_t value, char* buffer, int n) {
    if (buffer == nullptr) return nullptr;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int i = 0; i < n; ++i) {
        int shift = 4 * (n - 1 - i);
        buffer[i] = shift < 32 ? kDigits[(value >> shift) & 0xF] : '0';
    }
    buffer[n > 0 ? n : 0] = '\0';
    return buffer;
}

}  // namespace tl
