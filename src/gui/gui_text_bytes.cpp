#include "gui/gui_text_bytes.h"

#include <cstring>
#include <new>

#include "base/line_text.h"
#include "base/mb_char.h"

namespace tl {

bool GuiIsDoubleByteLead(const char* text) {
    return text && GuiIsLeadByte(MbByte(text));
}

int GuiCharsToBytes(const char* text, int n) {
    if (!text || n <= 0) return 0;
    const char* p = text;
    for (; n > 0 && *p; --n) {
        // A lead byte before the terminator has no second byte to take.
        p += (MbByte(p) >= 0xEC && p[1] != '\0') ? 2 : 1;
    }
    return int(p - text);
}

std::unique_ptr<char[]> GuiCopyFirstLine(const char* text) {
    const size_t n = size_t(GuiFirstLineLength(text));
    std::unique_ptr<char[]> copy(new (std::nothrow) char[n + 1]);
    if (!copy) return nullptr;
    if (n) std::memcpy(copy.get(), text, n);
    copy[n] = '\0';
    return copy;
}

std::unique_ptr<char[]> GuiStrDup(const char* text) {
    if (!text) return nullptr;
    const size_t length = strnlen(text, 0xFFFF);
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (!copy) return nullptr;
    std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    return copy;
}

}  // namespace tl
