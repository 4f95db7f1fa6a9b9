#include "numbers/os_real_bytes.h"

#include "numbers/bcd_text.h"

namespace tl {

BcdReal OsRealFromText(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return r;
}

void OsRealTextToBytes(const char* text, std::uint8_t out[kOsRealBytes]) {
    OsRealToBytes(OsRealFromText(text), out);
}

void OsCodeName(std::uint16_t code, char out[3]) {
    if (code > 0xFF) {
        out[0] = char(code >> 8);
        out[1] = char(code & 0xFF);
        out[2] = 0;
    } else {
        out[0] = char(code);
        out[1] = 0;
        out[2] = 0;
    }
}

int OsStoreCodeNumber(std::uint16_t code, const char* text) {
    char name[3];
    OsCodeName(code, name);
    std::uint8_t bytes[kOsRealBytes];
    OsRealTextToBytes(text, bytes);
    return OsStoreSystemNumber(name, bytes);
}

}  // namespace tl
