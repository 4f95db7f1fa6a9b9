#include "algebra/text/txt_find_replace.h"

#include <cstdlib>
#include <cstring>

#include "base/mb_text.h"

namespace tl {

namespace {

// A byte above E0 leads a two-byte character in token text.
int StepAt(const char* p) {
    return static_cast<unsigned char>(*p) > 0xE0 && p[1] != '\0' ? 2 : 1;
}

}  // namespace

const char* TxtFindText(const char* text, const char* pattern) {
    if (!text || !pattern || *pattern == '\0') return nullptr;
    const int n = MbStrCharCount(pattern);
    for (const char* p = text; *p != '\0'; p += StepAt(p))
        if (MbStrCompareChars(p, pattern, n) == 0) return p;
    return nullptr;
}

int TxtCountText(const char* text, const char* pattern) {
    int count = 0;
    const std::size_t step = pattern ? std::strlen(pattern) : 0;
    for (const char* p = TxtFindText(text, pattern); p; p = TxtFindText(p + step, pattern)) ++count;
    return count;
}

int TxtReplaceInto(char* destination, const char* source, const char* from, const char* to) {
    const std::size_t fromLength = std::strlen(from);
    const std::size_t toLength = std::strlen(to);
    char* out = destination;
    const char* in = source;
    // Writing never overtakes reading when the replacement is not longer, so
    // memmove makes the in-place case safe.
    for (const char* hit = TxtFindText(in, from); hit; hit = TxtFindText(in, from)) {
        const std::size_t before = static_cast<std::size_t>(hit - in);
        std::memmove(out, in, before);
        out += before;
        std::memmove(out, to, toLength);
        out += toLength;
        in = hit + fromLength;
    }
    std::memmove(out, in, std::strlen(in) + 1);
    return 0;
}

char* TxtReplaceAllWith(char* text, const char* from, const char* to, CasAllocFn allocate,
                        CasFreeFn release) {
    if (!text || !from || !to) return text;
    const int count = TxtCountText(text, from);
    if (count == 0) return text;
    const std::size_t fromLength = std::strlen(from);
    const std::size_t toLength = std::strlen(to);
    if (toLength <= fromLength) {
        TxtReplaceInto(text, text, from, to);
        return text;
    }
    const std::size_t size =
        std::strlen(text) + (toLength - fromLength) * static_cast<std::size_t>(count) + 1;
    char* grown = static_cast<char*>(allocate(size));
    if (!grown) return nullptr;
    TxtReplaceInto(grown, text, from, to);
    release(text);
    return grown;
}

char* TxtReplaceAll(char* text, const char* from, const char* to) {
    return TxtReplaceAllWith(text, from, to, std::malloc, std::free);
}

char* TxtEscapeQuotes(char* text) {
    char* doubled = TxtReplaceAll(text, "\\", "\\\\");
    if (!doubled) return nullptr;
    return TxtReplaceAll(doubled, "\"", "\\\"");
}

}  // namespace tl
