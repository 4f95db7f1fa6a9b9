#include "numbers/bcd_text_buffer.h"

#include <cstring>

namespace tl {

BcdTextBuilder::BcdTextBuilder(char* out, int capacity) : out_(out), cap_(capacity), len_(0) {
    if (cap_ > 0) out_[0] = '\0';
}

BcdTextBuilder BcdTextBuilder::Continue(char* out, int capacity) {
    int len = 0;
    while (len < capacity - 1 && out[len] != '\0') ++len;
    out[len] = '\0';
    return BcdTextBuilder(out, capacity, len);
}

void BcdTextBuilder::Put(char c) {
    if (len_ + 1 >= cap_) return;
    out_[len_++] = c;
    out_[len_] = '\0';
}

void BcdTextBuilder::PutCode(std::uint16_t code) {
    if (len_ + 2 >= cap_) return;
    out_[len_++] = static_cast<char>(code >> 8);
    out_[len_++] = static_cast<char>(code & 0xFF);
    out_[len_] = '\0';
}

void BcdTextBuilder::PutText(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        auto b = static_cast<std::uint8_t>(*p);
        if (BcdIsLeadByte(b) && p[1] != '\0') {
            PutCode(static_cast<std::uint16_t>((b << 8) | static_cast<std::uint8_t>(p[1])));
            ++p;
        } else {
            Put(*p);
        }
    }
}

void BcdTextBuilder::PutRepeat(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
}

int BcdTextCharOffset(const char* text, int index) {
    int off = 0;
    for (int i = 0; i < index && text[off] != '\0'; ++i) {
        bool two = BcdIsLeadByte(static_cast<std::uint8_t>(text[off])) && text[off + 1] != '\0';
        off += two ? 2 : 1;
    }
    return off;
}

int BcdTextCharCount(const char* text) {
    int n = 0;
    for (int off = 0; text[off] != '\0'; ++n) {
        bool two = BcdIsLeadByte(static_cast<std::uint8_t>(text[off])) && text[off + 1] != '\0';
        off += two ? 2 : 1;
    }
    return n;
}

void BcdTextCutToWidth(char* text, int w, bool always, int capacity) {
    if (w < 1) w = 1;
    const int count = BcdTextCharCount(text);
    if (count < w || (count == w && !always)) return;
    int keep = w - 1;
    int off = BcdTextCharOffset(text, keep);
    // The ellipsis may take a byte more than the character it replaces.
    while (keep > 0 && off + 3 > capacity) off = BcdTextCharOffset(text, --keep);
    if (off + 3 > capacity) return;
    text[off] = static_cast<char>(kBcdChEllipsis >> 8);
    text[off + 1] = static_cast<char>(kBcdChEllipsis & 0xFF);
    text[off + 2] = '\0';
}

}  // namespace tl
