#include "base/flash_pattern.h"

namespace tl {

namespace {
unsigned char Fold(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}
}  // namespace

bool FlashMatchPattern(const char* pattern, const char* name) {
    const char* p = pattern ? pattern : "";
    const char* n = name ? name : "";
    // Backtracking to the last star only: a later star covers whatever an
    // earlier one would have taken, so the match runs in time p * n at most.
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*n) {
        if (*p == '*') {
            starP = ++p;
            starN = n;
        } else if (*p && (*p == '?' || Fold(*p) == Fold(*n))) {
            ++p;
            ++n;
        } else if (starP) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == 0;
}

}  // namespace tl
