#include "base/mb_cursor.h"

#include "base/mb_char.h"

namespace tl {

std::uint32_t MbCharCodeAt(const char* p) {
    if (p == nullptr) return 0;
    if (MbNavCharWidth(p) == 2) return (std::uint32_t{MbByte(p)} << 8) | MbByte(p + 1);
    return MbByte(p);
}

const char* MbStringSkipChars(const char* p, int n) {
    if (p == nullptr || n < 0) return nullptr;
    for (; n > 0 && *p != '\0'; --n) p += MbNavCharWidth(p);
    return p;
}

int MbStringPutChar(char* buffer, std::uint32_t code) {
    if (buffer == nullptr) return 0;
    if (GuiIsDoubleByteChar(code)) {
        buffer[0] = static_cast<char>(code >> 8);
        buffer[1] = static_cast<char>(code & 0xFF);
        buffer[2] = '\0';
        return 2;
    }
    buffer[0] = static_cast<char>(code & 0xFF);
    buffer[1] = '\0';
    return 1;
}

int MbStrCountChars(const char* text, int n) {
    if (text == nullptr) return 0;
    int count = 0;
    for (const char* p = text; p - text < n && *p != '\0'; p += MbNavCharWidth(p)) ++count;
    return count;
}

void MbCursor::Skip(int n) {
    if (p_ == nullptr) return;
    for (; n > 0 && *p_ != '\0'; --n) p_ += MbNavCharWidth(p_);
}

void MbCursor::Next() {
    if (p_ == nullptr) return;
    if (*p_ == '\0') {
        p_ = nullptr;
        return;
    }
    p_ += MbNavCharWidth(p_);
}

void MbCursor::Put(std::uint32_t code) {
    if (p_ == nullptr || *p_ == '\0') return;
    if (code < 256) {
        *p_ = static_cast<char>(code);
    } else if (p_[1] != '\0') {
        p_[0] = static_cast<char>((code >> 8) & 0xFF);
        p_[1] = static_cast<char>(code & 0xFF);
    }
}

}  // namespace tl
