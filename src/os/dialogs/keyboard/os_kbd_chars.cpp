#include "os/dialogs/keyboard/os_kbd_chars.h"

#include <cstdlib>
#include <cstring>

namespace tl {

namespace {

int Hex(const char* p, int digits) {
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = p[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

}  // namespace

std::string OsKbdChars(const char* written) {
    std::string out;
    const char* p = written;
    while (p && *p) {
        // {XXYY} or {XXYY-ZZ}
        if (*p == '{' && std::strlen(p) >= 6 && p[5] == '}' && Hex(p + 1, 4) >= 0) {
            const int code = Hex(p + 1, 4);
            out += char(code >> 8);
            out += char(code & 0xFF);
            p += 6;
            continue;
        }
        if (*p == '{' && std::strlen(p) >= 9 && p[5] == '-' && p[8] == '}' && Hex(p + 1, 4) >= 0 &&
            Hex(p + 6, 2) >= 0) {
            const int code = Hex(p + 1, 4);
            for (int c = code & 0xFF; c <= Hex(p + 6, 2); ++c) {
                out += char(code >> 8);
                out += char(c);
            }
            p += 9;
            continue;
        }
        out += *p++;
    }
    return out;
}

}  // namespace tl
