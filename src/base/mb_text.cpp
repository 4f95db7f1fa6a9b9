#include "base/mb_text.h"

namespace tl {

namespace {
bool IsCLeadByte(unsigned char c) { return c >= 0x80 && c <= 0xFE; }
}  // namespace

int MbStrCharCount(const char* text) {
    if (!text) return 0;
    int n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        ++n;
        if (IsCLeadByte(*p)) {
            if (!p[1]) break;  // a lead byte before the terminator ends the text
            p += 2;
        } else {
            ++p;
        }
    }
    return n;
}

int MbStrCompareBytes(const char* a, const char* b, int n) {
    if (!a) return -1;
    if (!b) return 1;
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    for (int i = 0; i < n; ++i) {
        if (pa[i] != pb[i]) return pa[i] - pb[i];
        if (!pa[i]) return 0;
    }
    return 0;
}

char* MbStrCopyBytes(char* dst, const char* src, int n) {
    if (!dst) return nullptr;
    if (!src) {
        dst[0] = '\0';
        return dst;
    }
    int i = 0;
    for (; i < n && src[i]; ++i) dst[i] = src[i];
    if (i < n) dst[i] = '\0';
    return dst;
}

}  // namespace tl
