#include "gui/gui_text_holder.h"

#include <algorithm>
#include <cstring>

#include "base/line_text.h"
#include "base/mb_char.h"
#include "gui/gui_font_table.h"

namespace tl {

namespace {

// Spare bytes of a first copy and of a grown buffer.
constexpr int kFirstSpare = 16;
constexpr int kGrowSpare = 32;

constexpr int kLargestLimit = 0xFFFE;

// A buffer size with spare bytes, kept 16-bit (never below the length).
uint16_t WithSpare(uint16_t length, int spare) {
    return uint16_t(std::min(int(length) + spare, 0xFFFF));
}

}  // namespace

int GuiTextHolder::HeldBytes(const char* text) const {
    if (!text) return 0;
    const size_t n = std::strlen(text);
    return n > size_t(byteLimit_) ? byteLimit_ : int(n);
}

void GuiTextHolder::SetByteLimit(int limit) {
    byteLimit_ = limit < 0 ? 0 : limit > kLargestLimit ? kLargestLimit : limit;
}

GuiTextHolder::GuiTextHolder(const char* text, bool copy, int fontId)
    : font_(GuiGetFont(fontId)), ownsCopy_(copy) {
    const int n = HeldBytes(text);
    if (n == 0) return;
    length_ = uint16_t(n + 1);
    if (!ownsCopy_) {
        text_ = text;
        return;
    }
    Allocate(WithSpare(length_, kFirstSpare));
    std::memcpy(buffer_.get(), text, size_t(n));
    buffer_[size_t(n)] = '\0';
}

GuiTextHolder::GuiTextHolder(bool copy, int fontId) : font_(GuiGetFont(fontId)), ownsCopy_(copy) {}

GuiTextHolder::~GuiTextHolder() = default;

void GuiTextHolder::Allocate(uint16_t capacity) {
    buffer_.reset(new char[capacity]);
    capacity_ = capacity;
    text_ = buffer_.get();
}

void GuiTextHolder::Drop() {
    buffer_.reset();
    text_ = nullptr;
    length_ = 0;
    capacity_ = 0;
}

void GuiTextHolder::SetText(const char* text) {
    const int n = HeldBytes(text);
    if (!ownsCopy_) {
        text_ = n ? text : nullptr;
        length_ = uint16_t(n ? n + 1 : 0);
        return;
    }
    if (n == 0) {
        Drop();
        return;
    }
    const uint16_t length = uint16_t(n + 1);
    // A text that already lies in the buffer always fits it.
    if (capacity_ < length) {
        Allocate(WithSpare(length, kGrowSpare));
        std::memcpy(buffer_.get(), text, size_t(n));
    } else {
        std::memmove(buffer_.get(), text, size_t(n));
    }
    buffer_[size_t(n)] = '\0';
    length_ = length;
    GuiTabsToSpaces(buffer_.get());
}

void GuiTextHolder::SetFont(const GuiFont* font) {
    font_ = font;
}

const GuiFont* GuiTextHolder::GetFont() const {
    return font_;
}

void GuiTextHolder::MakeOwnCopy() {
    if (ownsCopy_ || !text_) return;
    const char* old = text_;
    text_ = nullptr;
    length_ = 0;
    capacity_ = 0;
    ownsCopy_ = true;
    SetText(old);
}

bool GuiTextHolder::IsLeadAt(int position) const {
    return text_ && position >= 0 && position < length_ - 1 &&
           GuiIsLeadByte(MbByte(text_ + position));
}

}  // namespace tl
