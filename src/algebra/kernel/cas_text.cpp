#include "algebra/kernel/cas_text.h"

#include <cstring>

namespace tl {

namespace {

unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr unsigned char kSubscriptZero = 0x86;

}  // namespace

int CasStrLen(const char* text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

char* CasStrCopy(char* dst, const char* src) {
    while ((*dst = *src++) != '\0') ++dst;
    return dst;
}

const char* CasStrCopyN(char* dst, const char* src, int n) {
    for (; n > 0 && *src != '\0'; --n) *dst++ = *src++;
    return src;
}

void CasStrCopyField(char* dst, const char* src, int size) {
    if (size <= 0) return;
    int i = 0;
    for (; i < size - 1 && src[i] != '\0'; ++i) dst[i] = src[i];
    dst[i] = '\0';
}

void CasStrCat(char* dst, const char* src) {
    CasStrCopy(dst + std::strlen(dst), src);
}

int CasStrCompare(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; ++a, ++b) {
    }
    return Sign(U(*a) - U(*b));
}

int CasStrCompareN(const char* a, const char* b, int n) {
    for (; n > 0; --n, ++a, ++b) {
        if (*a != *b) return Sign(U(*a) - U(*b));
        if (*a == '\0') break;
    }
    return 0;
}

int CasStrEqualNoCase(const char* a, const char* b) {
    for (; *a != '\0' && AsciiLower(*a) == AsciiLower(*b); ++a, ++b) {
    }
    return AsciiLower(*a) == AsciiLower(*b) ? 1 : 0;
}

int CasStrEqualChars(const char* a, const char* b) {
    return CasStrCompare(a, b) == 0 ? 1 : 0;
}

int CasStrFind(const char* text, const char* pattern) {
    const char* hit = std::strstr(text, pattern);
    return hit ? static_cast<int>(hit - text) : -1;
}

int CasStrIndexOfChar(const char* text, char c) {
    for (int i = 0; text[i] != '\0'; ++i)
        if (text[i] == c) return i;
    return -1;
}

char* CasStrFromChar(char* buffer, int c) {
    char* p = buffer;
    if (c > 0xFF) *p++ = static_cast<char>((c >> 8) & 0xFF);
    *p++ = static_cast<char>(c & 0xFF);
    *p = '\0';
    return buffer;
}

char* CasSmallNumberText(int value, char* buffer, int subscript) {
    char* p = buffer;
    if (value >= 0 && value <= 99) {
        const unsigned char zero = subscript ? kSubscriptZero : '0';
        if (value >= 10) *p++ = static_cast<char>(zero + value / 10);
        *p++ = static_cast<char>(zero + value % 10);
    }
    *p = '\0';
    return buffer;
}

std::int32_t CasStrToInt(const char* digits) {
    std::uint32_t v = 0;
    for (; *digits >= '0' && *digits <= '9'; ++digits)
        v = v * 10 + static_cast<std::uint32_t>(*digits - '0');
    return static_cast<std::int32_t>(v);
}

void CasStrDeleteFront(char* text, int n) {
    if (n <= 0) return;
    const int len = CasStrLen(text);
    if (n >= len) {
        text[0] = '\0';
        return;
    }
    std::memmove(text, text + n, static_cast<std::size_t>(len - n + 1));
}

void CasStrOpenGap(char* text, int n) {
    if (n <= 0) return;
    std::memmove(text + n, text, std::strlen(text) + 1);
}

void CasStrOpenGapAfterFirst(char* text, int n) {
    if (text[0] == '\0') return;
    CasStrOpenGap(text + 1, n);
}

int CasStrReplaceAll(char* text, const char* pattern, const char* replacement, int capacity) {
    const int p = CasStrLen(pattern);
    const int r = CasStrLen(replacement);
    if (p == 0) return 0;
    const int len = CasStrLen(text);
    int count = 0;
    for (const char* s = text; (s = std::strstr(s, pattern)) != nullptr; s += p) ++count;
    const long long result = len + static_cast<long long>(count) * (r - p);
    if (result > capacity) return 0;
    if (count == 0) return 1;

    // Moving the text right by the growth first lets one forward pass write
    // the result from the front without overtaking what it still reads.
    const int growth = r > p ? count * (r - p) : 0;
    if (growth) std::memmove(text + growth, text, static_cast<std::size_t>(len) + 1);
    const char* src = text + growth;
    char* dst = text;
    while (*src != '\0') {
        if (std::strncmp(src, pattern, static_cast<std::size_t>(p)) == 0) {
            std::memmove(dst, replacement, static_cast<std::size_t>(r));
            dst += r;
            src += p;
        } else {
            *dst++ = *src++;
        }
    }
    *dst = '\0';
    return 1;
}

}  // namespace tl
