#include "algebra/text/txt_short_name.h"

#include <cstring>

namespace tl {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// 1-9, 10-99 without a leading 0, or 100.
bool IsGraphNumber(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!Digit(p[i])) return false;
    switch (n) {
        case 1:
            return p[0] != '0';
        case 2:
            return p[0] != '0';
        case 3:
            return std::memcmp(p, "100", 3) == 0;
        default:
            return false;
    }
}

}  // namespace

bool TxtMatchShortName(const char* text, int length, const char** vars) {
    *vars = nullptr;
    if (!text || length < 2 || length > 5) return false;
    const char c0 = Lower(text[0]), c1 = Lower(text[1]);
    const char c2 = length > 2 ? Lower(text[2]) : '\0';
    int prefix = 1;
    const char* found = nullptr;
    if ((c0 == 'x' || c0 == 'y' || c0 == 'z') && c1 == 's' && c2 == 't') {
        prefix = 3;
        found = "s,t";
    } else if ((c0 == 'x' || c0 == 'y') && c1 == 't') {
        prefix = 2;
        found = "t";
    } else if (c0 == 'y') {
        found = "x";
    } else if (c0 == 'x') {
        found = "y";
    } else if (c0 == 'r') {
        found = "\xED\x6E";  // theta
    } else if (c0 == 'z') {
        found = "x,y";
    } else {
        return false;
    }
    if (!IsGraphNumber(text + prefix, length - prefix)) return false;
    *vars = found;
    return true;
}

const char* TxtShortNameOf(const char* text) {
    const char* vars = nullptr;
    if (text) TxtMatchShortName(text, static_cast<int>(strnlen(text, 6)), &vars);
    return vars;
}

bool TxtNormalizeShortName(const char* text, char* out, int length) {
    const char* vars = nullptr;
    if (!TxtMatchShortName(text, length, &vars)) return false;
    for (int i = 0; i < length; ++i) out[i] = Lower(text[i]);
    if (length > 2 && out[1] == 's' && out[2] == 't') out[0] = static_cast<char>(out[0] - 32);
    out[length] = '\0';
    return true;
}

}  // namespace tl
